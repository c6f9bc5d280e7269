// The Conversions sheet: one page per category of the configuration, OK converting the total.
#pragma once

#include "core/engine.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QTabWidget;

namespace sumwright {

class ConvertPage;
class NoteLabel;
class UnitList;

// Modal to its owner alone. A page's widgets are made, and its units read from the file, when
// the page is first shown, so a page never shown never reads its keys. OK converts once, with
// the selections of the page that is showing; Cancel and the close button convert nothing.
class ConversionsSheet final : public QDialog {
    Q_OBJECT

public:
    ConversionsSheet(
        QWidget* owner, Engine& engine, std::filesystem::path configPath, std::vector<std::string> sections);
    ~ConversionsSheet() override;

    QTabWidget* tabs() const { return tabs_; }
    // The page's lists and note once it has been shown, else null.
    UnitList* fromList(int page) const;
    UnitList* toList(int page) const;
    NoteLabel* note(int page) const;

private:
    struct Page;

    void ShowPage(int index);
    void MakePage(Page& page, QWidget* host);
    void Convert();

    Engine& engine_;
    std::filesystem::path configPath_;
    QTabWidget* tabs_;
    std::vector<std::unique_ptr<Page>> pages_;
};

// CONVERT: reads the configuration at `configPath` afresh and opens the sheet over `owner`,
// returning it; or, when the file lists no categories, says so in a message box and returns null.
ConversionsSheet* ShowConversions(QWidget* owner, Engine& engine, const std::filesystem::path& configPath);

} // namespace sumwright
