#pragma once

#include "post/twin.h"
#include "store/database.h"

// How far an item has come, and what that has fixed.

namespace merkana::post {

enum class Stage {
    open,          ///< paper, or a data message that has not left
    delivered,     ///< a received data message
    queued,        ///< waits in the filing room
    sent,          ///< sent from here
    sentElsewhere, ///< left our box by other means
};

/// Goes by the item as it is stored: no edit on a card changes its stage.
Stage stageOf(const Row& item);

inline bool hasFixedEnvelope(const Row& item) {
    return stageOf(item) != Stage::open;
}

/// Whether the item's stage forbids a change of the field.
bool isFixed(const Row& item, const AnyField& field);

/// Whether the field of a sent item decides what goes out, or to whom.
bool shapesMessage(const AnyField& field);

/// What bby_stav begins with from just before a message is sent until the service has said what became of it.
inline constexpr char unknownOutcome[] = "Výsledek odeslání není znám. Ověřte v datové schránce, zda zpráva neodešla.";

/// A sent item that was given to the service without an answer.
bool mayHaveGone(const Row& item);

/// The state and the type of a data message in words; empty for paper.
QString stateText(const Row& item);
QString typeText(const Row& item);

/// An initiating message (received type I or A) may be answered at its sender's cost for 91 days. After them this
/// makes its type X or C.
void expireInitiating(Row& received, QDate today);

/// A sent message is complete once it is past delivery into the box, and its signed copy and receipt are stored.
void markIfComplete(Row& sent);

// The guard of a sent item against another station that has it open too. Ask it while holding the item's lock.

inline constexpr char changedElsewhere[] = "Zprávu mezitím změnila jiná stanice";

/// Why the item that the user was shown cannot be deleted; empty when it can.
QString deleteObstacle(Database& db, const Row& shown);

/// The sent items that wait in the filing room, which a bulk delete must pass over.
Filter waitingInQueue();

} // namespace merkana::post
