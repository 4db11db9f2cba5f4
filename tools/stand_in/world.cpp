#include "stand_in/world.h"

#include "base/text.h"

#include <QRegularExpression>

namespace merkana::stand_in {

namespace {

// Adds the common fields to the name fields it is given. The address needs five entries in this
// order: street, number in the municipality, number in the street, postcode, city; an unused
// number is passed as an empty string. The two flags at the end are opposites, and "OVM_PO" counts
// as an authority because only the start of the type is compared.
Fields owner(const char* id, const QString& type, const char* ic, Fields names, const QStringList& address) {
    names.insert({{"dbID", id},
                  {"dbType", type},
                  {"ic", ic},
                  {"adStreet", address[0]},
                  {"adNumberInMunicipality", address[1]},
                  {"adNumberInStreet", address[2]},
                  {"adZipCode", address[3]},
                  {"adCity", address[4]},
                  {"adState", "CZ"},
                  {"dbState", id == QString(closedBox) ? "4" : "1"},
                  {"dbEffectiveOVM", type.startsWith("OVM") ? "true" : "false"},
                  {"dbOpenAddressing", type.startsWith("OVM") ? "false" : "true"}});
    return names;
}

Fields firm(const char* name) {
    return {{"firmName", name}};
}

Fields person(const char* first, const char* last) {
    return {{"pnFirstName", first}, {"pnLastName", last}};
}

// Rows without designators follow the order of Box: owner, user, password, passwordDays,
// privileges. So the bakery's 0 and 31 mean a password that does not expire and privileges of 31
// instead of the default 255. The last three boxes have no user, so nobody can log in to them.
std::vector<Box> sampleBoxes() {
    return {
        {owner(officeBox, "PO", "90417526", firm("Daňová kancelář Javorná s.r.o."),
               {"Lipová", "418", "12", "56991", "Javorná nad Orlicí"}),
         "kancelar", "Kancelar.2026", 75},
        {.owner = owner(adviserBox, "PFO_DANPOR", "90528310", person("Věra", "Dvořáčková"),
                        {"Na Výsluní", "77", "3", "56991", "Javorná nad Orlicí"}),
         .user = "dvorackova",
         .password = "Poradkyne.2026",
         .needsCertificate = true},
        {owner(bakeryBox, "PO", "90633148", firm("Pekařství U Tří klasů s.r.o."),
               {"Mlýnská", "251", "8", "56992", "Březová Lhota"}),
         "pekarstvi", "Pekarstvi.2026", 0, 31},
        {owner(joinerBox, "PFO", "90741862", person("Jiří", "Řezníček"),
               {"Ke Splavu", "36", "", "56992", "Březová Lhota"}),
         "reznicek", "Truhlar.2026", 12},
        {owner(taxOfficeBox, "OVM", "90011473", firm("Finanční úřad v Javorné nad Orlicí"),
               {"Palackého", "1204", "5", "56991", "Javorná nad Orlicí"}),
         "financni", "Financni.2026"},
        {owner(socialBox, "OVM", "90022955", firm("Okresní správa sociálního zabezpečení Javorná"),
               {"Nádražní", "630", "21", "56991", "Javorná nad Orlicí"})},
        {owner(insurerBox, "OVM_PO", "90035780", firm("Podhorská zdravotní pojišťovna"),
               {"Masarykovo náměstí", "14", "2", "56991", "Javorná nad Orlicí"})},
        {owner(closedBox, "PO", "90859201", firm("Stavby Kučera a syn s.r.o. v likvidaci"),
               {"Polní", "902", "", "56992", "Březová Lhota"})},
    };
}

/// A PDF of one page. Its built-in font has no Czech letters, so they lose their accents.
Document letter(const QString& name, const QString& title) {
    // Decomposition splits "ý" into "y" and a combining accent, and the accent is then removed
    // with everything else outside printable ASCII: "Výzva" becomes "Vyzva". Parentheses and
    // backslashes go too, because they delimit and escape strings in a PDF.
    static const QRegularExpression unprintable(R"([^\x20-\x7e]|[()\\])");
    const QByteArray line = title.normalized(QString::NormalizationForm_D).remove(unprintable).toLatin1();
    const QByteArray page = "BT /F 13 Tf 60 770 Td (" + line + ") Tj 0 -30 Td (Smyslena ukazkova pisemnost.) Tj ET";
    // An object's number is its place in this list, counted from 1, and references such as "4 0 R"
    // rely on it. Adding an object also means raising the 6 in the xref header and in /Size, which
    // counts these five and the free entry 0.
    const QByteArrayList objects{
        "<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents 4 0 R/Resources<</Font<</F 5 0 R>>>>>>",
        "<</Length " + QByteArray::number(page.size()) + ">>\nstream\n" + page + "\nendstream",
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>"};
    QByteArray pdf = "%PDF-1.4\n";
    QByteArray offsets = "xref\n0 6\n0000000000 65535 f \n";
    for (int number = 1; const QByteArray& object : objects) {
        // The offset is taken before the object is appended, so it points at the object's first
        // byte; the first one is 9, the length of the header line. The padding to ten digits makes
        // each entry exactly 20 bytes, as the format demands.
        offsets += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(number++) + " 0 obj\n" + object + "\nendobj\n";
    }
    // The table is appended right after the objects, so the size of pdf at this point is the
    // table's offset.
    const QByteArray trailer = "trailer\n<</Size 6/Root 1 0 R>>\nstartxref\n" + QByteArray::number(pdf.size());
    return {name, "application/pdf", pdf + offsets + trailer + "\n%%EOF\n"};
}

struct SampleMessage {
    const char* id;
    int daysAgo;
    int state;
    const char* sender;
    const char* recipient;
    const char* subject;
    QString reference; ///< with "%1" for the year
    QStringList files;
    const char* type = "";
};

// Listed from oldest to newest, with IDs rising in the same order. The sender and recipient must
// be IDs from sampleBoxes(), since nothing here checks them.
std::vector<SampleMessage> sampleMessages() {
    return {
        {"1408211",
         40,
         7,
         taxOfficeBox,
         officeBox,
         "Výzva k odstranění pochybností – DPH",
         "418207/%1/2811-50522",
         {"Výzva.pdf", "Přehled sporných dokladů.pdf"}},
        {"1409574",
         33,
         6,
         officeBox,
         taxOfficeBox,
         "Odpověď na výzvu k odstranění pochybností",
         "DK-41/%1",
         {"Odpověď.pdf"}},
        {"1411036",
         26,
         5,
         taxOfficeBox,
         bakeryBox,
         "Platební výměr na úrok z prodlení",
         "431960/%1/2811-50523",
         {"Platební výměr.pdf"}},
        {"1412892",
         18,
         7,
         socialBox,
         officeBox,
         "Oznámení o zahájení kontroly pojistného",
         "46012/%1/0731",
         {"Oznámení o kontrole.pdf"}},
        {"1413405",
         12,
         6,
         bakeryBox,
         officeBox,
         "Podklady k inventuře zásob",
         "PK-17/%1",
         {"Průvodní dopis.pdf", "Inventurní soupis.pdf"},
         "I"},
        {"1414120",
         8,
         6,
         insurerBox,
         joinerBox,
         "Vyúčtování pojistného a nová výše záloh",
         "PZP-88214/%1",
         {"Vyúčtování.pdf"}},
        {"1415663",
         2,
         4,
         taxOfficeBox,
         officeBox,
         "Rozhodnutí o posečkání úhrady daně",
         "447315/%1/2811-50524",
         {"Rozhodnutí.pdf"}},
        {"1415987",
         1,
         4,
         taxOfficeBox,
         adviserBox,
         "Vyrozumění o přeplatku na dani z příjmů",
         "448102/%1/2811-50521",
         {"Vyrozumění.pdf"}},
    };
}

Message messageOf(const SampleMessage& sample, QDate today) {
    // The factor spreads the times of day: 40 days ago gives 24520 seconds after 08:12:31, which
    // is 15:01:11. QTime wraps at midnight without touching the date, which would begin at 93
    // days.
    const QDateTime delivered(today.addDays(-sample.daysAgo), QTime(8, 12, 31).addSecs(sample.daysAgo * 613));
    Message message{.id = sample.id,
                    .sender = sample.sender,
                    .envelope = {{"dbIDRecipient", sample.recipient},
                                 {"dmAnnotation", sample.subject},
                                 {"dmSenderRefNumber", sample.reference.arg(delivered.date().year())},
                                 {"dmPersonalDelivery", "false"},
                                 {"dmAllowSubstDelivery", "true"}},
                    .state = sample.state,
                    .delivered = delivered,
                    .type = sample.type};
    // State 5 is accepted at the end of the tenth day after delivery, so such a sample must be
    // more than ten days old or its acceptance lies ahead; the one from 26 days ago was accepted
    // 16 days ago. Higher states are accepted 90 minutes after delivery, and below 5 the time
    // stays null.
    if (sample.state == 5)
        message.accepted = QDateTime(delivered.date().addDays(10), QTime(23, 59, 59));
    else if (sample.state > 5)
        message.accepted = delivered.addSecs(5400);
    // The first file is titled with the message's subject, the later ones with their own names
    // less the four characters of ".pdf".
    for (const QString& name : sample.files)
        message.files.push_back(letter(name, message.files.empty() ? sample.subject : name.chopped(4)));
    return message;
}

} // namespace

// Looking up a missing key in a const map gives an empty string and inserts nothing, so firms and
// persons can share this code.
QString Box::name() const {
    return joinFilled({owner["firmName"], owner["pnFirstName"], owner["pnLastName"]});
}

QString Box::address() const {
    const QString number = joinFilled({owner["adNumberInMunicipality"], owner["adNumberInStreet"]}, "/");
    // All four values are filled in by one call, so a "%1" inside a value would not be replaced in
    // its turn. The first sample box gives "Lipová 418/12, 56991 Javorná nad Orlicí".
    return QString("%1 %2, %3 %4").arg(owner["adStreet"], number, owner["adZipCode"], owner["adCity"]);
}

// The pointer leads into the vector and is invalid once boxes are added or removed. If two boxes
// shared an ID, the first would be found.
Box* World::box(const QString& id) {
    const auto found = std::ranges::find(boxes, id, &Box::id);
    return found == boxes.end() ? nullptr : &*found;
}

Message* World::message(const QString& id) {
    const auto found = std::ranges::find(messages, id, &Message::id);
    return found == messages.end() ? nullptr : &*found;
}

World sampleWorld(QDate today) {
    World world{sampleBoxes()};
    for (const SampleMessage& sample : sampleMessages())
        world.messages.push_back(messageOf(sample, today));
    return world;
}

} // namespace merkana::stand_in
