// Made-up desktop events (see SyntheticEvents.h).
#include "platform/backends/sdl/SyntheticEvents.h"

#include <SDL.h>

#include <initializer_list>

namespace mm::sdl {

namespace {
// The newest window: the one a test has just opened.
SDL_Window* Newest() {
  SDL_Window* newest = nullptr;
  // SDL numbers windows upwards from 1 as they are created, so the last id that answers belongs to
  // the newest one. Ids from 4096 up are not looked at.
  for (Uint32 id = 1; id < 4096; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) newest = w;
  return newest;
}
Uint32 AnyWindow() {
  SDL_Window* w = Newest();
  // With no window open the events still need an id, and 1 is the first that SDL gives out.
  return w ? SDL_GetWindowID(w) : 1;
}
}  // namespace

void ResizeWindow(int width, int height) {
  if (SDL_Window* w = Newest()) SDL_SetWindowSize(w, width, height);
}

void PushMouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = AnyWindow();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  // SDL copies the event into its queue, so the local may go out of scope right after.
  SDL_PushEvent(&e);
}

void PushMouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = AnyWindow();
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void PushBackKey() {
  for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = AnyWindow();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
  }
}

void PushFocus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = AnyWindow();
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

void PushWindowClose() {
  SDL_Event e{};
  // This is SDL's application-wide quit event, not a window event, so unlike the others here it
  // carries no window id.
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

}  // namespace mm::sdl
