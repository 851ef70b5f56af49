#pragma once
// Frame time, as the frame loop measured it at the start of the current frame.
// Game time is scaled by the time scale (0 stops it); unscaled and real time are not.
// A namespace rather than a class so that Engine::Time::Time() can be the game time.

namespace Engine::Time {

// Game-time length of this frame (the fixed step inside FixedUpdate).
float DeltaTime();
float UnscaledDeltaTime();
float TimeScale();
// Negative or non-finite scales are refused (logged).
void SetTimeScale(float scale);
// Game seconds since start-up, at the start of this frame.
float Time();
double TimeAsDouble();
float UnscaledTime();
double UnscaledTimeAsDouble();
// Real seconds since start-up, read from the frame loop's clock now.
float RealtimeSinceStartup();
double RealtimeSinceStartupAsDouble();
// Frames started so far: 1 during the first frame, 0 before it.
int FrameCount();
// Frames per second the real clock aims at; -1 (default) runs as fast as it can.
int TargetFrameRate();
void SetTargetFrameRate(int fps);
float FixedDeltaTime();
// Refused (logged) unless positive.
void SetFixedDeltaTime(float seconds);
// Upper bound of one frame's DeltaTime, so a long stall does not become one huge step.
float MaximumDeltaTime();
void SetMaximumDeltaTime(float seconds);
// True while FixedUpdate hooks run.
bool InFixedTimeStep();

}  // namespace Engine::Time
