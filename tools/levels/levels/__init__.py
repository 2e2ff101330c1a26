"""One file per level index: level<N>.py gives level(), the Level that index loads."""
