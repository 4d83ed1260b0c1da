#include "app/qa_registry.h"

namespace PairuGame {

void registerBoardQa(QaRegistry& /*registry*/) {}

}  // namespace PairuGame
