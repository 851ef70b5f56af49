#include "core/shared/QuestConfig.h"

namespace Brevanto::SharedData {

QuestData QuestConfig::CreateQuest() const {
    QuestData quest;
    quest.id = id;
    return quest;
}

}  // namespace Brevanto::SharedData
