#pragma once

#include <QDialog>

// TForm2, the About window: created hidden at start-up, shown modally from the Help menu.
class AboutWindow : public QDialog {
public:
    explicit AboutWindow(QWidget* parent);
};
