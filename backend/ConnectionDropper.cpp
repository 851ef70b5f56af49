#include "backend/ConnectionDropper.h"

#include <dirent.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace LocalBackend {

namespace {

// "0100007F:1F90" -> 8080
int PortOf(const std::string& address) {
    auto colon = address.rfind(':');
    if (colon == std::string::npos) return -1;
    return static_cast<int>(std::strtol(address.c_str() + colon + 1, nullptr, 16));
}

// The socket inode of the TCP connection with these ports, from the kernel's connection table.
// Reading the table (not the descriptors) keeps other threads' sockets untouched.
std::string FindInode(const char* table, int localPort, int remotePort) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
              timeout >> inode))
            continue;
        if (PortOf(local) == localPort && PortOf(remote) == remotePort && inode != "0") return inode;
    }
    return {};
}

}  // namespace

bool DropConnection(int localPort, int remotePort) {
    std::string inode = FindInode("/proc/self/net/tcp", localPort, remotePort);
    if (inode.empty()) inode = FindInode("/proc/self/net/tcp6", localPort, remotePort);
    if (inode.empty()) return false;
    const std::string target = "socket:[" + inode + "]";

    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return false;
    bool dropped = false;
    while (dirent* entry = readdir(fds)) {
        if (entry->d_name[0] == '.') continue;
        char link[64];
        const std::string path = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = readlink(path.c_str(), link, sizeof link - 1);
        if (length <= 0) continue;
        link[length] = '\0';
        if (target != link) continue;
        // This is the connection the calling thread is serving, so it cannot be closed meanwhile.
        shutdown(static_cast<int>(std::strtol(entry->d_name, nullptr, 10)), SHUT_RDWR);
        dropped = true;
        break;
    }
    closedir(fds);
    return dropped;
}

}  // namespace LocalBackend
