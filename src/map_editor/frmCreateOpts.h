#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Create New Map Options dialog: nine size options, the last of which
// takes its side from a text box, and "Ok" only while the side is valid.
// Every user action is a public method, so tests drive the dialog without
// showing it; exec() only shows it.
class frmCreateOpts : public QDialog {
    Q_OBJECT

public:
    static constexpr int kOptionCount = 9;
    static constexpr int kCustomOption = 8;
    static constexpr int kDefaultOption = 3;

    explicit frmCreateOpts(QWidget* parent = nullptr);

    // Caption and side of a listed option; the custom option has side -1.
    static QString OptionCaption(int index);
    static int OptionSide(int index);

    // An option clicked (index 0 to 8); other indexes do nothing.
    void SelectOption(int index);
    int SelectedOption() const { return mSelected; }
    // Text typed into the custom size box.
    void SetCustomText(const QString& text);
    QString CustomText() const;
    bool CustomEnabled() const;

    // The side chosen, -1 when none can be read.
    int16_t ChosenSize() const { return mChosenSize; }
    bool OkEnabled() const;

    // "Ok" (only while it is enabled) and "Cancel"; the result is Accepted
    // after "Ok" and ChosenSize() holds the side for the new map.
    void PressOk();
    void PressCancel();

protected:
    void reject() override;

private:
    void ReadCustomSize();
    void Validate();

    std::array<QRadioButton*, kOptionCount> optSize{};
    QButtonGroup* mGroup = nullptr;
    QLineEdit* txtCustom = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    int mSelected = -1;
    int16_t mChosenSize = -1;
};
