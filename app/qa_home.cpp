#include "app/qa_registry.h"

namespace PairuGame {

void registerHomeQa(QaRegistry& /*registry*/) {}

}  // namespace PairuGame
