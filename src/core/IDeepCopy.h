#pragma once
// An item that can make an independent copy of itself (for ExtentionMethods::DeepCopy).

namespace Brevanto::Core {

template <class T>
class IDeepCopy {
public:
    virtual ~IDeepCopy() = default;
    virtual T DeepCopy() const = 0;
};

}  // namespace Brevanto::Core
