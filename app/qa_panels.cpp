#include "app/qa_registry.h"

namespace PairuGame {

void registerPanelQa(QaRegistry& /*registry*/) {}

}  // namespace PairuGame
