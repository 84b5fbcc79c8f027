#pragma once

#include <QIcon>

namespace tremola {

// The program icon: its PNG sizes and its drawing from the program's folder.
class TProgramIcon
{
public:
    static QIcon Icon();
};

} // namespace tremola
