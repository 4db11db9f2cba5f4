#pragma once

#include "post/ui/post_card.h"

// The sections of a post card. Each makes its controls, gives them their behaviour and returns their layout.

namespace merkana::post {

/// The client, the date, the codes, the worker and the reference numbers.
Item itemSection(PostCard& card);

/// The shredding mark and period.
Item shreddingLine(PostCard& card);

/// The subject, the note and the deadline.
Item contentSection(PostCard& card);

/// To whose hands, delivery by fiction, and the authorising law.
Item deliverySection(PostCard& card);

/// The sender of a received item, the addressee of a sent one.
Item theirPartySection(PostCard& card);

/// The addressee of a received item, the sender of a sent one.
Item ourPartySection(PostCard& card);

/// The main document, the further ones and the scans.
Item documentsSection(PostCard& card);

/// The e-mails and tasks about the item.
Item noticesSection(PostCard& card);

} // namespace merkana::post
