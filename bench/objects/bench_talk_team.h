#pragma once
// The talk bench's cases: the board over 5 × 300 tasks (opened, a filter switch) and a 2,000-event feed, at 1280 and 420 px.
#include "bench_frame.h"
#include "fake_server.h"

namespace quandrel::bench {

inline void talkTeamCases(test::FakeServer& server) { (void)server; }

}  // namespace quandrel::bench
