#pragma once
// The plain system message box: flags 64 give the information icon; one OK button.

#include "platform/Services.h"

namespace sortivo
{

class SystemBox : public SystemBoxService
{
public:
    // Flags follow the Windows values: 16 critical, 32 question, 48 warning, 64 information icon.
    void show(QWidget* owner, const std::string& text, const std::string& title, int flags) override;
};

} // namespace sortivo
