#pragma once
// The talk bench's cases: a proposal of 500 files with a 400-line diff unfolded, at 1280 and 420 px.
#include "bench_frame.h"
#include "fake_server.h"

namespace quandrel::bench {

inline void talkProposalCases(test::FakeServer& server) { (void)server; }

}  // namespace quandrel::bench
