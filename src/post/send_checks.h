#pragma once

#include "post/documents.h"

// What must hold before a data message is sent or queued. A text that comes back is the refusal to show.

namespace merkana::post {

inline constexpr char noRightToClientBoxes[] = "Nemáte právo odesílat zprávy z datových schránek klientů";

/// Whether the user may send from the sender's box, if that is a client's.
QString clientBoxRefusal(Station& station, const Row& sent);

/// Everything that keeps the message from going (datová schránka: ano).
QString ds_ano(Station& station, const Dossier& dossier);

/// What keeps the addressee's box from being tested.
QString ds_tano(const Row& sent);

/// The MIME type of a file that may travel in a data message.
std::optional<QString> allowedType(Database& db, const QString& path);

/// The item as it is stored now, provided that it has neither left nor been queued, and that no other station has
/// changed the message that the user is looking at. Hold the item's lock from here until it has been sent or queued.
std::optional<Row> stillUnsent(Database& db, const Dossier& shown);

} // namespace merkana::post
