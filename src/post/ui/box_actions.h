#pragma once

#include "databox/ui/exchange.h"
#include "post/message_call.h"
#include "post/ui/post_card.h"

// What a post card does with the data-box service.

namespace merkana::post {

/// An exchange with the service during which nothing on the card can be used, so that nothing is started twice.
class CardExchange : public databox::Exchange {
public:
    /// Runs the work, and then shows what it has reported.
    static void run(PostCard& card, const std::function<void(CardExchange&)>& work);

    /// The login data of the item's own box.
    Result<BoxAccount> account() const;

    MessageCall callOn(const DataBoxClient& client, Row& item);

private:
    explicit CardExchange(PostCard& card) : Exchange(card), card_(card) {}

    PostCard& card_;
};

enum class Errand { askState, download };

/// Commits the card's changes unchecked, runs the action under the item's lock, and stores its result at once.
void actOnMessage(PostCard& card, Errand errand, MessageAction action);

/// Tests the other party's box and shows its owner.
void checkTheirBox(PostCard& card);

/// Looks for a sent item's addressee in the public register of boxes.
void searchBox(PostCard& card);

} // namespace merkana::post
