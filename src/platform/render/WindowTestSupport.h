#pragma once
// For the window tests only: an X display to open windows on. The environment's DISPLAY when
// there is one, else a private Xvfb started on first use and stopped when the process ends.

#include <string>

namespace Engine::Render::TestSupport {

// The display name (":93"), or empty with the reason in `why`.
std::string DisplayForWindowTests(std::string& why);

}  // namespace Engine::Render::TestSupport
