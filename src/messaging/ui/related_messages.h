#pragma once

#include "forms/window.h"
#include "store/filter.h"

namespace merkana::messaging {

/// How the text for an empty selection ends.
enum class AskedFrom { postCard, elsewhere };

/// Lists the logged messages that the filter, made by about() of messaging/log.h, chooses; or says that there are none.
void showSentMessages(Window& window, AskedFrom asker, const Filter& about);

/// The button "Odesláno" (ButEchoAll) that does so, for the caller to lay out.
Button& sentMessagesButton(Window& window, AskedFrom asker, std::function<Filter()> about);

void addRelatedMessages(StartForm& forms);

} // namespace merkana::messaging
