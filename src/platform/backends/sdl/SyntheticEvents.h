// Desktop events made up in code and put in SDL's queue as if the window system had sent
// them, so that tests and tools can drive the SDL backend's event handling (mouse, back key,
// focus, closing) without a person at the window. Coordinates are window units.
#pragma once

namespace mm::sdl {

void PushMouseButton(bool down, int x, int y);  // the left button
void PushMouseMove(int x, int y);
void PushBackKey();  // Escape pressed and released
void PushFocus(bool gained);
void PushWindowClose();
// Resizes the newest window, as dragging its edge would (SDL then reports the new size).
void ResizeWindow(int width, int height);

}  // namespace mm::sdl
