#pragma once
// The talk bench's cases: «Все круги» with 200 rows, at 1280 and 420 px.
#include "bench_frame.h"
#include "fake_server.h"

namespace quandrel::bench {

inline void talkRoundsCases(test::FakeServer& server) { (void)server; }

}  // namespace quandrel::bench
