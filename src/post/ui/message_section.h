#pragma once

#include "post/ui/post_card.h"

// The pieces of the section that shows a data message, which each card puts together in its own way.

namespace merkana::post {

/// What the two cards put into the section.
struct MessageControls {
    Button& ButStav;
    Item type;
    Input& firstTime; ///< of the download, or of sending
    Item downloads;
};

Item messageSection(PostCard& card, const MessageControls& own);

Input& typeDisplay(PostCard& card, const QString& label);

/// Ticked when the letter stands in the item's `dm_ul`.
Input& downloadMark(PostCard& card, const QString& name, const QString& label, QChar letter);

/// The mark of a document that the service has signed, with the icon that opens it.
Item signedFileMark(PostCard& card, SignedFile kind);

} // namespace merkana::post
