#pragma once

#include "forms/card.h"

// The pages of the system settings that lead outside the office. The card edits bb_cfg.

namespace merkana::shell {

Page dataBoxPage(Card& settings);
Page mailPage(Card& settings);

} // namespace merkana::shell
