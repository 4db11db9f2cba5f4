/*
 * Builds the input widgets of a form and translates between stored values and what the user sees
 * and types. The factory functions hand out private Editor subclasses: a form sets `limit`, fills
 * the widget through offer() and then show(), hears of user changes through `edited` and fetches
 * the result with read(). Filling a widget from the program does not call `edited`, because the
 * editors listen to Qt signals for user actions or, in the memo, raise a flag meanwhile. Where a
 * widget cannot display a stored value in full, its editor keeps that value and returns it until
 * the user changes something.
 */
#include "forms/editors.h"

#include "base/dates.h"
#include "base/text.h"

#include <QtWidgets>

namespace merkana {

namespace {

// Dates, times and money (9 or 13 characters) stay below this and get a fixed width, while a text
// of the usual 30 characters grows with the window.
constexpr int longestFixedLine = 14;
constexpr int anyLength = 32767;

QString textOf(const Choice& choice) {
    return choice.text.isEmpty() ? displayText(choice.value) : choice.text;
}

// A width of 0 means that none was given. Dates, times and money ignore the width, as their
// written form decides the length.
int usualLength(FieldType type, int width) {
    switch (type) {
    case FieldType::date: return 9;
    case FieldType::time: return 13;
    case FieldType::money: return 13;
    case FieldType::text: return width ? width : 30;
    default: return width ? width : 6;
    }
}

// The maximum is raised before setText(), since QLineEdit cuts a text to its maximum length: with
// a width of 10 and a stored text of 14 characters it becomes 14.
void showInLine(QLineEdit& line, const QString& text, int width) {
    line.setMaxLength(qMax<int>(width ? width : anyLength, text.size()));
    // setText() would move the cursor and drop the selection and undo history, so an equal text is
    // left alone.
    if (line.text() == text)
        return;
    line.setText(text);
    // Shows the beginning of a long text, but does not pull the cursor away from a user who is in
    // the line.
    if (!line.hasFocus())
        line.setCursorPosition(0);
}

class LineEditor final : public Editor {
public:
    LineEditor(FieldType type, int width, std::function<QDate()> today) : type_(type), today_(std::move(today)) {
        sizeForCharacters(*line_, usualLength(type, width));
        // Nine digits at most keep the number within an int. An empty line or a lone minus passes
        // too, and parseValue() reads both as 0.
        if (type == FieldType::number)
            line_->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,9}"), line_));
        if (type == FieldType::number || type == FieldType::money)
            line_->setAlignment(Qt::AlignRight);
        QObject::connect(line_, &QLineEdit::textEdited, line_, [this] { edited(); });
    }

    QWidget* widget() const override { return line_; }
    QLineEdit* line() const override { return line_; }

    void show(const Value& value) override {
        shown_ = value;
        // `limit` counts for texts and numbers alone; the other types pass 0, so their input may
        // be longer than the form in which they are shown.
        showInLine(*line_, displayText(value), type_ == FieldType::text || type_ == FieldType::number ? limit : 0);
    }

    // While the line still reads as show() left it, the stored value comes back whole; an edited
    // text goes through parseValue(), which asks for today's date anew.
    std::optional<Value> read() const override {
        // What is shown is shorter than what is stored: a date keeps its century and a time its seconds.
        if (shown_ && line_->text() == displayText(*shown_))
            return shown_;
        return parseValue(type_, line_->text(), today_());
    }

private:
    QLineEdit* line_ = new QLineEdit;
    FieldType type_;
    std::function<QDate()> today_;
    // Empty until the first show(); until then read() parses whatever the line holds.
    std::optional<Value> shown_;
};

class FlagEditor final : public Editor {
public:
    explicit FlagEditor(const QString& caption) : box_(new QCheckBox(caption)) {
        // clicked is not emitted by setChecked(), so show() does not count as a change by the
        // user.
        QObject::connect(box_, &QCheckBox::clicked, box_, [this] { edited(); });
    }

    QWidget* widget() const override { return box_; }
    void show(const Value& value) override { box_->setChecked(std::get<bool>(value)); }
    std::optional<Value> read() const override { return box_->isChecked(); }

private:
    QCheckBox* box_;
};

class MemoBox final : public QPlainTextEdit {
public:
    explicit MemoBox(int lines) : lines_(lines) {
        // Tab moves on to the next widget instead of being typed into the text.
        setTabChangesFocus(true);
        setProperty("oneLine", lines == 1); // such as a path: Enter moves on
        if (lines == 1)
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(3);
        setSizePolicy(QSizePolicy::Expanding, lines > 2 ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    }

    // With a line spacing of 16 pixels, four lines ask for 4 * 16 + 10 = 74 pixels and may shrink
    // to two lines, 42 pixels.
    QSize sizeHint() const override { return {240, fontMetrics().lineSpacing() * lines_ + 10}; }
    QSize minimumSizeHint() const override { return {80, fontMetrics().lineSpacing() * qMin(lines_, 2) + 10}; }

private:
    int lines_;
};

// QPlainTextEdit has no maximum length, so the limit is enforced after the change. The document
// emits contentsChange before the box emits textChanged, hence typedUpTo_ already marks the end of
// the new text when dropSurplus() needs it.
class MemoEditor final : public Editor {
public:
    explicit MemoEditor(int lines) : box_(new MemoBox(lines)) {
        QObject::connect(box_->document(), &QTextDocument::contentsChange, box_,
                         [this](int position, int, int added) { typedUpTo_ = position + added; });
        QObject::connect(box_, &QPlainTextEdit::textChanged, box_, [this] {
            if (changing_)
                return;
            dropSurplus();
            edited();
        });
    }

    QWidget* widget() const override { return box_; }

    void show(const Value& value) override {
        // setPlainText() emits textChanged; without the flag, loading a value would be cut and
        // reported like typing.
        const QScopedValueRollback changing(changing_, true);
        const QString text = withLineFeeds(std::get<QString>(value));
        // A stored text above the limit sets its own maximum: with a limit of 100 and 130 stored
        // characters, 130 stay allowed until the next show().
        longest_ = limit ? qMax<int>(limit, text.size()) : 0;
        if (box_->toPlainText() != text)
            box_->setPlainText(text);
    }

    std::optional<Value> read() const override { return box_->toPlainText(); }

private:
    /// Takes back the end of what was just typed or pasted, never the text that was there.
    void dropSurplus() {
        // characterCount() includes the final paragraph separator, which is not part of the text.
        const int length = box_->document()->characterCount() - 1;
        if (longest_ == 0 || length <= longest_)
            return;
        // Removing the surplus emits textChanged again; the flag prevents a nested run, and the
        // outer handler then calls edited() once.
        const QScopedValueRollback changing(changing_, true);
        const int end = qMin(typedUpTo_, length);
        QTextCursor surplus(box_->document());
        // With longest_ 10 and 8 characters present, pasting 5 at position 3 gives length 13 and
        // end 8. The range 5 to 8 is removed, so two pasted characters stay and the old text
        // behind them is untouched.
        surplus.setPosition(qMax(0, end - (length - longest_)));
        surplus.setPosition(end, QTextCursor::KeepAnchor);
        surplus.removeSelectedText();
    }

    MemoBox* box_;
    int longest_ = 0;
    int typedUpTo_ = 0;
    bool changing_ = false;
};

/// The wheel would change a value merely because the pointer passes over it.
class DropDown final : public QComboBox {
public:
    DropDown() {
        // StrongFocus leaves out focus by wheel, which QComboBox would otherwise accept.
        setFocusPolicy(Qt::StrongFocus);
        setMaxVisibleItems(24);
        setSizeAdjustPolicy(AdjustToContents);
    }
    // An ignored event goes on to the parent widget, so a scrolling area around the list can still
    // use it.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

class ListEditor final : public Editor {
public:
    ListEditor() {
        // activated is emitted for a choice by the user and not for setCurrentIndex(), which
        // show() calls.
        QObject::connect(list_, &QComboBox::activated, list_, [this] { edited(); });
    }

    QWidget* widget() const override { return list_; }

    // Positions in the list and in choices_ must stay the same, as show() and read() use one as
    // the index of the other. Filling an empty QComboBox selects its first entry, so show() has to
    // follow.
    void offer(const Choices& choices) override {
        choices_ = choices;
        list_->clear();
        for (const Choice& choice : choices)
            list_->addItem(textOf(choice));
    }

    void show(const Value& value) override {
        shown_ = value;
        // The offered values are normalized for the comparison but `value` is not. A value that is
        // not on offer leaves the list blank at index -1.
        const auto found =
            std::ranges::find(choices_, value, [](const Choice& choice) { return normalized(choice.value); });
        list_->setCurrentIndex(found == choices_.end() ? -1 : int(found - choices_.begin()));
    }

    // With nothing selected, the stored value is returned, so a value missing from the choices is
    // not lost by opening the form.
    std::optional<Value> read() const override {
        return list_->currentIndex() < 0 ? shown_ : choices_[list_->currentIndex()].value;
    }

private:
    DropDown* list_ = new DropDown;
    Choices choices_;
    Value shown_;
};

/// Shows a code's meaning beside it in the open list.
class MeaningDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The meaning comes from Qt::UserRole, where CodeEditor::offer() stores it as the item's data.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base class sets this flag only if the model supplies display data; it is forced here
        // so that the composed text is drawn.
        option->features |= QStyleOptionViewItem::HasDisplay;
        option->text = joinFilled({option->text, index.data(Qt::UserRole).toString()}, " – ");
    }
};

// The typed line is the value and the list merely helps to fill it, so codes that are not listed
// are accepted as well.
class CodeEditor final : public Editor {
public:
    explicit CodeEditor(int width) {
        list_->setEditable(true);
        // Enter must not add the typed code to the list, and the built-in completer must not turn
        // it into a listed one.
        list_->setInsertPolicy(QComboBox::NoInsert);
        list_->setCompleter(nullptr);
        list_->setItemDelegate(new MeaningDelegate(list_));
        list_->setMinimumContentsLength(qMin(width + 1, longestFixedLine));
        QObject::connect(list_, &QComboBox::activated, list_, [this] { edited(); });
        QObject::connect(line(), &QLineEdit::textEdited, list_, [this] { edited(); });
    }

    QWidget* widget() const override { return list_; }
    QLineEdit* line() const override { return list_->lineEdit(); }

    void offer(const Choices& choices) override {
        list_->clear();
        for (const Choice& choice : choices)
            list_->addItem(displayText(choice.value), choice.text);
        // The open list may be wider than the narrow line, so that code and meaning both fit.
        list_->view()->setMinimumWidth(list_->view()->sizeHintForColumn(0) + 24);
    }

    void show(const Value& value) override {
        // Selecting an entry overwrites the line, and index -1 clears it, so the text is put in
        // afterwards; this keeps an unlisted code visible.
        list_->setCurrentIndex(list_->findText(std::get<QString>(value)));
        showInLine(*line(), std::get<QString>(value), limit);
    }

    std::optional<Value> read() const override { return line()->text(); }

private:
    DropDown* list_ = new DropDown;
};

class OptionsEditor final : public Editor {
public:
    explicit OptionsEditor(Qt::Orientation orientation) {
        auto* layout =
            new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, box_);
        layout->setContentsMargins({});
        layout->setSpacing(orientation == Qt::Horizontal ? 14 : 4);
        QObject::connect(group_, &QButtonGroup::idClicked, box_, [this] { edited(); });
    }

    QWidget* widget() const override { return box_; }

    void offer(const Choices& choices) override {
        choices_ = choices;
        // buttons() returns a copy of the list, so the buttons may leave the group while they are
        // being deleted.
        qDeleteAll(group_->buttons());
        for (const Choice& choice : choices) {
            auto* option = new QRadioButton(textOf(choice).trimmed());
            // The id is the position in the choices, taken from the address; show() and read() use
            // it as an index into choices_.
            group_->addButton(option, int(&choice - choices.data()));
            box_->layout()->addWidget(option);
        }
    }

    void show(const Value& value) override {
        shown_ = value;
        group_->setExclusive(false); // or the last one could not be cleared
        // If no choice equals the value, no button stays checked, checkedId() is -1 and read()
        // returns the stored value.
        for (QAbstractButton* option : group_->buttons())
            option->setChecked(choices_[group_->id(option)].value == value);
        group_->setExclusive(true);
    }

    std::optional<Value> read() const override {
        return group_->checkedId() < 0 ? shown_ : choices_[group_->checkedId()].value;
    }

private:
    QWidget* box_ = new QWidget;
    QButtonGroup* group_ = new QButtonGroup(box_);
    Choices choices_;
    Value shown_;
};

template <class T>
std::optional<Value> asValue(const std::optional<T>& parsed) {
    return parsed ? std::optional<Value>(*parsed) : std::nullopt;
}

} // namespace

std::unique_ptr<Editor> editorFor(const Binding& binding, const QString& caption, const std::function<QDate()>& today) {
    // The cast relies on FieldType listing its types in the same order as the alternatives of
    // Value.
    const auto type = FieldType(binding.get().index());
    if (type == FieldType::flag)
        return std::make_unique<FlagEditor>(caption);
    return std::make_unique<LineEditor>(type, binding.width, today);
}

std::unique_ptr<Editor> memoEditor(int lines) {
    return std::make_unique<MemoEditor>(lines);
}

std::unique_ptr<Editor> listEditor() {
    return std::make_unique<ListEditor>();
}

std::unique_ptr<Editor> codeEditor(const Binding& binding) {
    return std::make_unique<CodeEditor>(binding.width);
}

std::unique_ptr<Editor> optionsEditor(Qt::Orientation orientation) {
    return std::make_unique<OptionsEditor>(orientation);
}

std::optional<Value> parseValue(FieldType type, const QString& text, QDate today) {
    switch (type) {
    // toInt() gives 0 for a text that is no number, so a number is never refused.
    case FieldType::number: return text.toInt();
    case FieldType::id: return Id::fromText(text);
    case FieldType::money: return asValue(Money::fromText(text));
    case FieldType::date: return asValue(parseDate(text, today));
    case FieldType::time: return asValue(parseDateTime(text, today));
    default: return text;
    }
}

QString complaintAbout(FieldType type) {
    switch (type) {
    case FieldType::date: return "Neplatné datum. Zadejte je ve tvaru dd.mm.rr.";
    case FieldType::time: return "Neplatné datum nebo čas. Zadejte je ve tvaru dd.mm.rr hh:mm.";
    // The default speaks of an amount; a further type that parseValue() can refuse needs a case of
    // its own.
    default: return "Neplatná částka. Zadejte číslo s nejvýše dvěma desetinnými místy.";
    }
}

void applyMask(QLineEdit& line, const QString& mask) {
    // Rebuilds the whole text from its digits at every change. With "999999/9999", typing 1234567
    // gives "123456/7"; the slash appears with the seventh digit, so deleting that digit removes
    // the slash too.
    struct Mask : QValidator {
        Mask(QString mask, QObject* parent) : QValidator(parent), mask(std::move(mask)) {}

        State validate(QString& text, int& cursor) const override {
            // Must be noted before the text changes, so that a cursor at the end also moves behind
            // an inserted separator.
            const bool atEnd = cursor == text.size();
            QString shaped;
            for (const QChar typed : std::as_const(text)) {
                if (typed < '0' || typed > '9')
                    continue;
                while (shaped.size() < mask.size() && mask[shaped.size()] != '9')
                    shaped += mask[shaped.size()];
                shaped += typed;
            }
            text = shaped;
            cursor = atEnd ? text.size() : qMin<int>(cursor, text.size());
            // Digits beyond the mask make the text too long, and QLineEdit then refuses the
            // change. A partly filled or empty text is acceptable, so completeness is not checked
            // here.
            return text.size() <= mask.size() ? Acceptable : Invalid;
        }

        QString mask;
    };
    // Takes the place of a validator set earlier, such as that of a number line; the line owns the
    // new one.
    line.setValidator(new Mask(mask, &line));
}

void sizeForCharacters(QWidget& line, int characters) {
    const int digit = line.fontMetrics().horizontalAdvance('0');
    QSizePolicy policy = line.sizePolicy();
    if (characters <= longestFixedLine) {
        // With digits 8 pixels wide, 6 characters give 8 * 8 + 10 = 74 pixels and 9 give 8 * 10 +
        // 10 = 90.
        line.setFixedWidth(digit * (characters + (characters <= 6 ? 2 : 1)) + 10);
        policy.setHorizontalPolicy(QSizePolicy::Fixed);
    } else {
        // A growing line may shrink to two thirds of its length, counted up to 36 characters: 30
        // characters at 8 pixels need at least 170.
        line.setMinimumWidth(digit * qMin(characters, 36) * 2 / 3 + 10);
        // Lifts the maximum that an earlier setFixedWidth() may have left on the line.
        line.setMaximumWidth(QWIDGETSIZE_MAX);
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        // Lines side by side share spare room in proportion to their length, up to 50.
        policy.setHorizontalStretch(qMin(characters, 50));
    }
    line.setSizePolicy(policy);
}

} // namespace merkana
