#pragma once

namespace yk {
class TypeRegistry;

// Registers the static type "TestAds", through which scenarios act on the test network's
// showing: close, finish, skip, click, clickBanner; "showing" reads the shown format and
// "banner" the banner strip's network and id.
void registerAdsTypes(TypeRegistry& types);
}  // namespace yk
