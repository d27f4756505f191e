/*
 * Turns SDL's window and app events into a stopped game, a running one, or emptied renderer
 * caches. Focus and background events share one FocusPause, which ignores repeats, so they may
 * overlap. background_ tells the two apart and also decides drawing().
 */
#include "platform/sdl/app_lifecycle.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/sdl/sdl_renderer.h"

namespace tn {

void AppLifecycle::pause() {
    pause_.pause(engine_.time, engine_.system<AudioSystem>().backend());
}

void AppLifecycle::resume() {
    pause_.resume(engine_.time, engine_.system<AudioSystem>().backend());
}

bool AppLifecycle::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                pause();
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                // Focus can return while background_ is still set; resuming then would run time
                // and sound with nothing drawn.
                if (!background_) resume();  // the foreground itself resumes
                return true;
            }
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            pause();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            resume();
            return true;
        case SDL_APP_DIDENTERBACKGROUND:
        // Claimed so that the caller passes them no further; the other event of each pair does the
        // work.
        case SDL_APP_WILLENTERFOREGROUND:
            return true;
        case SDL_APP_LOWMEMORY:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            Log::line(e.type == SDL_APP_LOWMEMORY ? "low memory: pictures let go"
                                                  : "renderer reset: pictures made again");
            drawer_.textures().clear();
            drawer_.texts().clear();
            drawer_.dropCanvas();
            return true;
        // False leaves the event to the caller, as with window events other than focus.
        default:
            return false;
    }
}

}  // namespace tn
