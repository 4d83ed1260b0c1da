#include "app/qa_registry.h"

namespace PairuGame {

void registerGameQa(QaRegistry& /*registry*/) {}

}  // namespace PairuGame
