#pragma once

#include "forms/card.h"
#include "post/documents.h"
#include "post/notices.h"

namespace merkana::post {

/// What the card of a received item and that of a sent one share: the buffer of the item and its attachments, saving
/// with the documents, and the frame into which the sections of sections.h go.
class PostCard : public Card {
public:
    const Twin& twin;

    Dossier dossier() const { return {row(), attachments_}; }
    const RowSet& attachments() const { return attachments_; }
    void editAttachments(const std::function<void(RowSet&)>& change);

    // Controls for the item's fields. They are named as the field without its prefix, F4 recalls them, and they are
    // disabled once the item's stage has fixed them.

    Input& entry(const QString& label, const AnyField& field);
    Input& memoEntry(const QString& label, const TextField& field);
    Input& codeEntry(const QString& label, const TextField& field, Choices choices);

    /// The control of a field whose section has been made.
    Input& entryOf(const AnyField& field) const { return *entries_.at(&field); }

    /// Runs whenever the card starts again from what is stored: after a save and after "Storno".
    void onReset(Action action) { onReset_.push_back(std::move(action)); }

    /// Whether the user has been through the way of delivery since the card opened or "Storno" was pressed.
    bool wasWayLeft() const { return wasWayLeft_; }

    const Notices& notices() const { return notices_; }
    void recountNotices() { notices_ = countNotices(db, row()); }

    /// Runs a write. When the database fails it for any reason but a lock, the user gets this text instead of the error
    /// dialog, and the answer is false.
    bool tryToWrite(const Action& write, const QString& failure);

protected:
    PostCard(Desk& desk, const CardOptions& options, const Row& row, CardResult& result);

    /// Lays the card out around its own section for the data message.
    void layOutSections(const Item& messageSection);

    /// The item as the save is to write it, asked under its lock; nothing when the card has refused the save.
    virtual std::optional<Row> itemToStore() { return row(); }

    void opened() override;
    void discarded() override;
    std::optional<Row> savedLast() const override;

    Button& ButDalsi;
    Button& ButKopie;

private:
    Input& enrol(Input& input, const AnyField& field);
    FiledCopies fileDocuments(Dossier& dossier);
    void reset();

    std::optional<Row> store() override;
    void saved() override;
    bool isChanged() const override;
    bool mayClose() override;
    void activated() override;

    RowSet attachments_;
    Notices notices_;
    std::map<const AnyField*, Input*> entries_;
    std::vector<Action> onReset_;
    bool wasWayLeft_ = false;
};

} // namespace merkana::post
