#pragma once

namespace quandrel {

class RunnerHost;

// Registers the secure storage, the URL opener and the web view, in that order.
void registerNativePlugins(RunnerHost& host);

}  // namespace quandrel
