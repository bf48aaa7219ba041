#pragma once
// The launcher's frames, printed beside the backdrop's figures.
namespace quandrel {
void benchLauncherFrames();
}
