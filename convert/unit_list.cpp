// UnitList: list-box behaviour over a QListWidget; unit names are UTF-8.
#include "convert/unit_list.h"

namespace sumwright {

namespace {

QString FromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

UnitList::UnitList(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

std::string UnitList::Text(int index) const
{
    const QListWidgetItem* it = item(index);
    return it == nullptr ? std::string() : it->text().toStdString();
}

void UnitList::Delete(int index)
{
    delete takeItem(index);
}

void UnitList::Insert(int index, std::string_view text)
{
    insertItem(index < 0 || index > count() ? count() : index, FromText(text));
}

int UnitList::Add(std::string_view text)
{
    addItem(FromText(text));
    return count() - 1;
}

void UnitList::Select(int index)
{
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

void UnitList::SetItemData(int index, std::uintptr_t data)
{
    if (QListWidgetItem* it = item(index))
        it->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
}

std::uintptr_t UnitList::ItemData(int index) const
{
    const QListWidgetItem* it = item(index);
    return it == nullptr ? 0 : static_cast<std::uintptr_t>(it->data(Qt::UserRole).toULongLong());
}

} // namespace sumwright
