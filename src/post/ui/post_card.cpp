/*
 * Runs the editing card that received and sent items share. Sections add their controls through
 * entry(), memoEntry() and codeEntry(), which all meet in enrol(). A save goes through store() and
 * saved(), a discard through discarded(), and both end in reset(), which runs the actions given to
 * onReset(). The item's row is kept by Card but the attachments are kept here, so change tests,
 * saving and discarding have to cover both.
 */
#include "post/ui/post_card.h"

#include "post/new_item.h"
#include "post/saving.h"
#include "post/stage.h"
#include "post/ui/sections.h"

namespace merkana::post {

namespace {

// Takes the row by value, so a new item is filled in on the copy and the caller's row stays as it
// was.
Row started(Station& station, Row item) {
    if (item.isNew())
        startItem(station, item);
    return item;
}

/// The error dialog has its own advice for these.
bool needsErrorDialog(ErrorCode code) {
    return code == ErrorCode::recordInUse || code == ErrorCode::recordGone || code == ErrorCode::databaseDamaged;
}

} // namespace

PostCard::PostCard(Desk& desk, const CardOptions& options, const Row& row, CardResult& result)
    : Card(desk, options, started(desk.station, row), result), twin(twinOf(row)),
      ButDalsi(button("ButDalsi", "&Další", [this] { saveAndLeave(Exit::next); })),
      ButKopie(button("ButKopie", "Kop&ie", [this] { saveAndLeave(Exit::copy); })),
      attachments_(attachmentsOf(db, row)) {
    recountNotices();
}

void PostCard::layOutSections(const Item& messageSection) {
    const Item item = itemSection(*this);
    const Item theirs = theirPartySection(*this);
    const Item ours = Down{ourPartySection(*this), deliverySection(*this)};
    layout(Matrix{{item, theirs, ours},
                  {Down{contentSection(*this), noticesSection(*this)}, documentsSection(*this), messageSection}});
    addActions({ButDalsi, ButKopie});
    // The sections above must have made this control already: entryOf() looks it up with at(),
    // which throws for a field that was never enrolled.
    entryOf(twin.jakode).onLeave([this] { wasWayLeft_ = true; });
}

void PostCard::editAttachments(const std::function<void(RowSet&)>& change) {
    lockForChange();
    change(attachments_);
}

// The field's address is the key and the lambda keeps a reference to it, so fields must outlive
// the card. The control's name starts after the first underscore: bby_a_uli would give a_uli.
Input& PostCard::enrol(Input& input, const AnyField& field) {
    entries_[&field] = &input;
    return input.named(field.name().section('_', 1)).enabledWhen([this, &field] { return !isFixed(row(), field); });
}

Input& PostCard::entry(const QString& label, const AnyField& field) {
    return enrol(this->field(label, field), field).recalls([this, &field] { return savedLast()->value(field); });
}

Input& PostCard::memoEntry(const QString& label, const TextField& field) {
    return enrol(memo(label, field, 2), field);
}

Input& PostCard::codeEntry(const QString& label, const TextField& field, Choices choices) {
    return enrol(codeBox(label, field, std::move(choices)), field).upperCase();
}

bool PostCard::tryToWrite(const Action& write, const QString& failure) {
    try {
        write();
        return true;
    } catch (const Error& error) {
        // These codes go on to the caller unlogged; any other Error is logged and turned into the
        // plain warning and the answer false.
        if (needsErrorDialog(error.code()))
            throw;
        logError(station.folder, error, {objectName(), "write"}, station.clock.now(), station.user.dik_uzijm);
    }
    warn(failure);
    return false;
}

void PostCard::opened() {
    if (const QString problem = storeProblem(station.config); !problem.isEmpty())
        warn(problem + "\n\n Pokud připojíte soubory, nepůjde záznam uložit", " Merkana");
}

void PostCard::activated() {
    recountNotices();
}

FiledCopies PostCard::fileDocuments(Dossier& dossier) {
    // The optional tells whether the message is already up, so repeated calls ask for it once. It
    // is held until this method returns.
    std::optional<std::shared_ptr<void>> busy; // the pointer itself is always null
    return do_trezoru(station.config, dossier, [&] {
        if (!busy)
            busy = status("Probíhá kopírování souboru do úložiště");
    });
}

/// Works on a copy of the buffer, so that after any failure the card still points at the files that the user chose.
std::optional<Row> PostCard::store() {
    const QStringList problems = saveProblems(station, dossier());
    for (const QString& problem : problems)
        refuseSave(problem);
    if (!problems.isEmpty())
        return std::nullopt;

    // Taken before itemToStore() asks for the item and held to the end, so that question, the file
    // copying and the commit happen under one lock.
    const Lock lock = db.lock(twin.table, row().id());
    const std::optional<Row> item = itemToStore();
    if (!item)
        return std::nullopt;
    Dossier filed{*item, attachments_};
    FiledCopies pending = fileDocuments(filed);
    const QString failure = isNew() ? " Záznam se nepodařilo uložit do databáze. Zkuste to později.        "
                                    : " Změny se nepodařilo uložit do databáze. Zkuste to později.        ";
    if (!tryToWrite([&] { filed = commit(db, filed); }, failure))
        return std::nullopt;
    attachments_ = filed.attachments;
    // Reached only after the commit; when the write fails, pending goes out of scope without
    // keep().
    const std::vector<FileCopy> copies = pending.keep();

    if (!twin.isSent())
        for (const QString& scan : deleteFiledScans(station.user, copies))
            warn(scan + "\n\n Zdrojový soubor ve scanovacím prostoru není vymazán      ", " Merkana");
    return filed.item;
}

void PostCard::saved() {
    // wasWayLeft_ keeps its value after a save; only discarded() clears it.
    rememberAsSavedLast(station, row());
    reset();
}

void PostCard::discarded() {
    attachments_ = RowSet(attachmentsOf(db, row()));
    wasWayLeft_ = false;
    reset();
}

void PostCard::reset() {
    for (const Action& action : onReset_)
        action();
}

bool PostCard::isChanged() const {
    return Card::isChanged() || attachments_.isChanged();
}

std::optional<Row> PostCard::savedLast() const {
    return post::savedLast(station, twin);
}

bool PostCard::mayClose() {
    showOutcome(reminderOf(notices_, row()));
    return Card::mayClose();
}

} // namespace merkana::post
