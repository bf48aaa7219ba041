#pragma once

namespace quandrel {

class RunnerHost;
class StartLatch;

// Registers the secure storage, the URL opener and the web view, in that order. The secure
// storage waits for `firstFrame` before it touches the system's store.
void registerNativePlugins(RunnerHost& host, StartLatch* firstFrame);

}  // namespace quandrel
