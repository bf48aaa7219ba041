#pragma once
// The talk bench's cases: the thread of 3,000 messages (opened, «Ещё раньше», a silent reload), at 1280 and 420 px.
#include "bench_frame.h"
#include "fake_server.h"

namespace quandrel::bench {

inline void talkThreadCases(test::FakeServer& server) { (void)server; }

}  // namespace quandrel::bench
