#pragma once

#include "forms/window.h"
#include "store/filter.h"

namespace merkana::messaging {

/// How the text for an empty selection ends.
enum class AskedFrom { postCard, elsewhere };

/// The button "Odesláno" (ButEchoAll), for the caller to lay out. It lists the logged messages that the filter, made
/// by about() of messaging/log.h, chooses.
Button& sentMessagesButton(Window& window, AskedFrom asker, std::function<Filter()> about);

void addRelatedMessages(StartForm& forms);

} // namespace merkana::messaging
