#pragma once

#include "forms/window.h"
#include "gateway/records.h"

namespace merkana::databox {

/// Makes the read-only boxes that show a box's owner. The record must live as long as the window.
class OwnerFields {
public:
    OwnerFields(Window& window, const BoxOwner& owner) : window_(window), owner_(owner) {}

    Input& operator()(const QString& label, const QString& name, QString BoxOwner::*field, int characters = 30) const {
        return window_.display(
            label, name, [&owner = owner_, field] { return owner.*field; }, characters);
    }

    Item street() const {
        return Across{(*this)("Ulice", "ow_street", &BoxOwner::ow_street),
                      (*this)("Č.pop.", "ow_number", &BoxOwner::ow_number, 5),
                      (*this)("Č.ori.", "ow_nummunic", &BoxOwner::ow_nummunic, 5)};
    }

    Item town() const {
        return Across{(*this)("Psč", "ow_zipcode", &BoxOwner::ow_zipcode, 6),
                      (*this)("Město", "ow_city", &BoxOwner::ow_city)};
    }

private:
    Window& window_;
    const BoxOwner& owner_;
};

} // namespace merkana::databox
