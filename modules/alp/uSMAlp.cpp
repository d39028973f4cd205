// TSMAlp: life cycle. The module holds nothing between calls.
#include "modules/alp/uSMAlp.h"

TSMAlp::TSMAlp() = default;

TSMAlp::~TSMAlp() = default;
