#pragma once
// Work the window's first frame does not need waits until that frame is out: the first paint of
// any widget, and the events queued behind it, done. Started before it, such work takes the
// loader, the allocator and the cores the first frame is waiting on.
#include <functional>

namespace quandrel::first_frame {

// Runs `work` on the UI thread once the first frame is out (on the next turn of the event loop
// when it already is).
void after(std::function<void()> work);
[[nodiscard]] bool out();
// Tests: as before the first frame, with nothing waiting.
void resetForTests();

}  // namespace quandrel::first_frame
