#pragma once
// Closes one accepted connection of this process without an answer, found by its two ports
// in the kernel's connection table (the HTTP layer does not hand out its sockets). The socket is
// shut down, not closed, so its owner still closes it once. Linux only; for the injected
// "dropped connection" fault.

namespace LocalBackend {

// localPort: the server's port; remotePort: the client's. False when no such socket was found.
bool DropConnection(int localPort, int remotePort);

}  // namespace LocalBackend
