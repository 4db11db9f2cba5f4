/*
 * Shows one mailed item's client with his contacts and lets the user adjust subject, text and
 * enclosures before the mail goes out. The contacts are read-only and come from the client's row,
 * while the inputs write straight into wording_ and wanted_. Sending hands these members to
 * informClient, shows the text it returns and closes the window.
 */
#include "messaging/ui/client_information.h"

#include "data/clients.h"
#include "forms/window.h"
#include "messaging/item_mail.h"

namespace merkana::messaging {

namespace {

QString captionFor(const MailedItem& item) {
    return QString(" I n f o r m o v á n í   k l i e n t a  o přijetí/odeslání") +
           (item.isDataMessage ? " dat. zprávy" : " pošty");
}

class ClientInformation : public Window {
public:
    // If the client is not found, a blank row of bb_fyz takes his place, so the contact fields
    // still have something to read.
    ClientInformation(Desk& desk, const MailedItem& item)
        : Window(desk, {.caption = captionFor(item),
                        .help = "Informování klienta",
                        .closeBox = desk.station.config.bbcrychle,
                        .size = {660, 420}}),
          item_(item), client_(db.find(bb_fyz, item.client).value_or(Row(bb_fyz))),
          wording_(templateOf(db, clientInfoType(item))) {
        layout(Down{display("Klient - příjemce e-mailu", "eco_klinaz", [this] { return item_.clientName; }),
                    contact("E-mailová adresa", "eco_email", bbf_email),
                    Across{contact("Telefon", "eco_telef", bbf_telef), contact("Mobil", "eco_mobil", bbf_mobil)},
                    input("Předmět", variable("eco_subj", wording_.subject)),
                    memo("Text", variable("eco_text", wording_.text), 8), enclosures()});
        addExits({button("ButOdeslat", "&Odeslat", [this] { send(); }).role("primary"), closeButton()});
        offerDiary();
    }

private:
    Input& contact(const QString& label, const QString& name, const TextField& field) {
        // The getter keeps a reference to the field, so only pass fields that outlive the window.
        return display(label, name, [this, &field] { return client_[field]; });
    }

    Item enclosures() {
        // The first two enclosures can be chosen for a data message only, documents for either
        // kind of item.
        const bool isSigned = item_.isDataMessage;
        return Across{input("Přiložit dat. zprávu ?", variable("eco_p_dm", wanted_.signedMessage)).enabledIf(isSigned),
                      input("Přiložit doručenku ?", variable("eco_p_dor", wanted_.receipt)).enabledIf(isSigned),
                      input("Přiložit písemnosti ?", variable("eco_p_pis", wanted_.documents))};
    }

    void send() {
        auto working = status("Odesílám e-mailovou zprávu");
        const QString outcome = informClient(station, item_, client_[bbf_email], wording_, wanted_);
        // Ends the status before the outcome is shown; otherwise it would last until this method
        // returns.
        working.reset();
        showOutcome(outcome, mailHeading);
        dismiss();
    }

    MailedItem item_;
    Row client_;
    Wording wording_;
    Enclosures wanted_;
};

} // namespace

void addClientInformation(StartForm& forms) {
    forms.add<ClientInformation>(form::pi_kli);
}

} // namespace merkana::messaging
