#pragma once
// The read-only view of any resource link.

namespace Brevanto::Core {

class ILink {
public:
    virtual ~ILink() = default;

    // No path: absent, empty, or the none marker.
    virtual bool IsEmpty() const = 0;
    virtual bool HasValue() const = 0;
};

}  // namespace Brevanto::Core
