#pragma once
// The platform the application runs as. The system branches on Android, iOS and "inside the
// editor"; this desktop build runs as Linux, and tests may stand it in for the others.

namespace Engine::Device {

enum class RuntimePlatform { Linux = 0, Android = 1, IOS = 2, Editor = 3 };

// "Linux", "Android", "IOS", "Editor".
const char* RuntimePlatformName(RuntimePlatform platform);

}  // namespace Engine::Device
