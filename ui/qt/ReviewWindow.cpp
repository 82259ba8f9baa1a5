#include "ReviewWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "ReviewRows.h"

namespace {

constexpr int kListWidth = 600;

QLabel* Text(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

}  // namespace

ReviewWindow::ReviewWindow(QWidget* parent, const QList<ReviewEntry>& missed, const FontSpec& typeface, Clear clear)
    : QDialog(parent), clear_(std::move(clear)) {
    setWindowTitle(QStringLiteral("もじふるの復習"));
    // Every text of the window in the player's typeface, its buttons too.
    setFont(SizedTypeface(typeface, 14));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text(QStringLiteral("間違えた四字熟語（間違えた回数の多い順）"), SizedTypeface(typeface, 16, true), this));

    rows_ = new ReviewRows(this);
    painter_ = new ReviewRowPainter(this, typeface);
    list_ = new QListView(this);
    list_->setModel(rows_);
    list_->setItemDelegate(painter_);
    // Rows of one height: the view lays out only what it shows, however long the list.
    list_->setUniformItemSizes(true);
    list_->setFixedWidth(kListWidth);
    list_->setMinimumHeight(380);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Black on white with a light mark for the current row, whatever the desktop's colours: the
    // rows' texts keep their own colours on it.
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0xff, 0xe8, 0xa0));
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    list_->setPalette(palette);
    // Enter on a row closes the window, as anywhere else in it.
    connect(list_, &QListView::activated, this, &QDialog::accept);
    layout->addWidget(list_);

    nothingMissed_ = Text(QStringLiteral("まだ間違えた四字熟語はありません。\nゲームで間違えた四字熟語が、ここに並びます。"),
                          SizedTypeface(typeface, 16), this);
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
    rows_->Show(missed);
    list_->setVisible(!missed.isEmpty());
    nothingMissed_->setVisible(missed.isEmpty());
    clearButton_->setEnabled(!missed.isEmpty());
    if (!missed.isEmpty()) {
        list_->setCurrentIndex(rows_->index(0));
        list_->setFocus();
    }
}
