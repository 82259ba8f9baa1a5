#include "ReviewWindow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "FontMapping.h"

namespace {

constexpr int kListWidth = 600;

// The player's typeface at a size of the window's own.
QFont Typeface(const FontSpec& typeface, int pixels, bool bold = false) {
    FontSpec sized = typeface;
    sized.Height = pixels;
    if (bold) sized.Style |= FontStyle::Bold;
    return ToQFont(sized);
}

QLabel* Text(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);  // the texts come from a file the player edits
    label->setFont(font);
    return label;
}

}  // namespace

ReviewWindow::ReviewWindow(QWidget* parent, const QList<ReviewEntry>& missed, const FontSpec& typeface, Clear clear)
    : QDialog(parent), typeface_(typeface), clear_(std::move(clear)) {
    setWindowTitle(QStringLiteral("もじふるの復習"));
    // Every text of the window in the player's typeface, its buttons too.
    setFont(Typeface(typeface_, 14));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text(QStringLiteral("間違えた四字熟語（間違えた回数の多い順）"), Typeface(typeface_, 16, true), this));

    list_ = new QListWidget(this);
    list_->setFixedWidth(kListWidth);
    list_->setMinimumHeight(380);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A light mark for the current row: its texts keep their own colours on it.
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Highlight, QColor(0xff, 0xe8, 0xa0));
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    list_->setPalette(palette);
    // Enter on a row closes the window, as anywhere else in it.
    connect(list_, &QListWidget::activated, this, &QDialog::accept);
    layout->addWidget(list_);

    nothingMissed_ = Text(QStringLiteral("まだ間違えた四字熟語はありません。\nゲームで間違えた四字熟語が、ここに並びます。"),
                          Typeface(typeface_, 16), this);
    nothingMissed_->setAlignment(Qt::AlignCenter);
    nothingMissed_->setFixedWidth(kListWidth);
    nothingMissed_->setMinimumHeight(380);
    layout->addWidget(nothingMissed_);

    auto* buttons = new QDialogButtonBox(this);
    clearButton_ = buttons->addButton(QStringLiteral("一覧を消す(&C)"), QDialogButtonBox::ResetRole);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::AcceptRole);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(clearButton_, &QPushButton::clicked, this, [this] {
        if (const auto shown = clear_()) Show(*shown);
    });
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Show(missed);
}

void ReviewWindow::Show(const QList<ReviewEntry>& missed) {
    list_->clear();
    for (const ReviewEntry& entry : missed) {
        auto* item = new QListWidgetItem(list_);
        // What a screen reader says of the row.
        item->setData(Qt::AccessibleTextRole, QStringLiteral("%1、%2、%3").arg(entry.Idiom, entry.Reading, entry.Meaning));
        QWidget* row = Row(entry);
        item->setSizeHint(row->sizeHint());
        list_->setItemWidget(item, row);
    }
    list_->setVisible(!missed.isEmpty());
    nothingMissed_->setVisible(missed.isEmpty());
    clearButton_->setEnabled(!missed.isEmpty());
    if (!missed.isEmpty()) {
        list_->setCurrentRow(0);
        list_->setFocus();
    }
}

QWidget* ReviewWindow::Row(const ReviewEntry& entry) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(14);
    QLabel* idiom = Text(entry.Idiom, Typeface(typeface_, 36, true), row);
    idiom->setAccessibleName(entry.Idiom);
    layout->addWidget(idiom, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(Text(entry.Reading, Typeface(typeface_, 16), row));
    QLabel* meaning = Text(entry.Meaning, Typeface(typeface_, 14), row);
    meaning->setWordWrap(true);
    texts->addWidget(meaning);
    QLabel* counts = Text(QStringLiteral("間違い %1回　正解 %2回").arg(entry.Misses).arg(entry.Hits), Typeface(typeface_, 13), row);
    counts->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(counts);
    layout->addLayout(texts, 1);

    // Laid out at the list's width, so that a long meaning wraps and the row is as tall as it.
    row->setFixedWidth(kListWidth - 2 * list_->frameWidth() - 2);
    row->adjustSize();
    row->setMinimumHeight(row->heightForWidth(row->width()) > 0 ? row->heightForWidth(row->width()) : row->sizeHint().height());
    return row;
}
