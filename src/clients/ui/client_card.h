#pragma once

#include "clients/working_copy.h"
#include "forms/card.h"

#include <list>

namespace merkana::clients {

/// The fields of an address.
struct AddressFields {
    const TextField& street;
    const TextField& number;
    const TextField& postcode;
    const TextField& town;
};

/// All that the cards of a person and of a company share: everything but who the client is.
class ClientCard : public Card {
protected:
    ClientCard(Desk& desk, const QString& caption, const Row& client, CardResult& result);

    /// Lays the card out, with the given boxes as its first column and the given lines among the offices.
    void layOut(const Items& identity, const Items& insurance, Form<Row> overview);

    // Pieces for those boxes and lines
    Input& dic();
    Input& ico();
    Items registerEntry();
    Item seat();

    /// The two lines of an address. F4 in them takes the same line of the seat.
    Items address(const AddressFields& fields, const QString& numberLabel);

    /// A field that shows the name of an office, of which the client holds only the id.
    Input& office(const QString& label, const QString& name, const QString& kindLetter, const IdField& link);

    void warnOfNamesake();

    static constexpr char leaveTitle[] = "!!!!!";

private:
    Item contacts();
    Item offices(const Items& insurance);
    Item taxes();
    Item accounting();
    Item taxYear();
    Item notes();
    Item dataBoxes();
    Items activation();

    Input& codes(const QString& label, const TextField& field, const std::vector<std::pair<QString, QString>>& codes);
    Input& worker(const QString& label, const TextField& field);
    Item behindKey(Input& input, const QString& keyName, bool& isOpen);
    bool isOwnClient() const;
    void showLinks();
    void dropUnsuitableCopy();
    void editCalendar();

    QString problem() override;
    std::optional<Row> store() override;
    void saved() override;
    void discarded() override;
    bool isChanged() const override;

    struct ShownOffice {
        const TextField* name;
        const IdField* link;
        QString text;
    };

    std::list<ShownOffice> shownOffices_;
    QString taxOfficeName_;
    QString legalFormName_;
    std::optional<WorkingCopy> editedCopy_;
    QString tableNews_; ///< what the last save did to the tax table
    bool mayHandOver_;
    bool startIsOpen_ = false;
    bool lengthIsOpen_ = false;
};

} // namespace merkana::clients
