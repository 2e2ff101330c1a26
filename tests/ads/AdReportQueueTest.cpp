/*
 * Checks the queue that carries ad reports to whichever thread calls deliverDue. Reports leave by
 * due time and then in posting order, and one posted during a delivery stays for the next. The
 * tests pass the time in as a number, so none of them sleeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdReportQueue.h"

using yk::AdReportQueue;

TEST(AdReportQueue, DeliversByDueTimeThenInPostingOrder) {
    AdReportQueue q;
    std::vector<std::string> order;
    q.post([&] { order.push_back("late"); }, 2.0);
    q.post([&] { order.push_back("first at 1"); }, 1.0);
    q.post([&] { order.push_back("now"); });
    q.post([&] { order.push_back("second at 1"); }, 1.0);

    EXPECT_EQ(q.deliverDue(0.5), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"now"}));
    // The due time is inclusive: both reports due at 1.0 leave at 1.0, while the one due at 2.0
    // still waits at 1.9.
    EXPECT_EQ(q.deliverDue(1.0), 2u);
    EXPECT_EQ(q.deliverDue(1.9), 0u);
    EXPECT_EQ(q.pending(), 1u);
    q.deliverDue(5);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "first at 1", "second at 1", "late"}));
}

TEST(AdReportQueue, AReportPostedWhileDeliveringWaitsForTheNextDelivery) {
    AdReportQueue q;
    int chained = 0;
    std::function<void()> chain = [&] {
        ++chained;
        q.post(chain);  // an endless chain of instant reports must not spin one delivery
    };
    q.post(chain);
    EXPECT_EQ(q.deliverDue(0), 1u);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(q.deliverDue(0), 1u);
    EXPECT_EQ(chained, 2);
    q.clear();
    EXPECT_EQ(q.pending(), 0u);
}

TEST(AdReportQueue, ReportsPostedOnOtherThreadsRunOnTheDeliveringThread) {
    AdReportQueue q;
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&q, &ranOn] {
            for (int k = 0; k < 50; ++k)
                q.post([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
        });
    // Joining first puts all 4 x 50 posts in the queue, so one delivery must return 200.
    for (auto& w : workers) w.join();
    EXPECT_EQ(q.deliverDue(0), 200u);
    ASSERT_EQ(ranOn.size(), 200u);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}
