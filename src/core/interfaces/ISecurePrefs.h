#pragma once
// A key-value store. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include <string>

#include "core/IModule.h"

namespace Brevanto::Core {

class ISecurePrefs : public virtual IModule {
public:
    virtual std::string GetValue(const std::string& key) = 0;
    virtual void SetValue(const std::string& key, const std::string& value) = 0;
    virtual bool Exists(const std::string& key) = 0;
    virtual void Save() = 0;
    virtual void Delete(const std::string& key) = 0;
};

}  // namespace Brevanto::Core
