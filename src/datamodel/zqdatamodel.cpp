#include "zqdatamodel.h"

ZqDataModel::ZqDataModel()
    : QObject(nullptr)
{
}
