#pragma once

#include <crv/HtmlDialog.h>

// A dialog of the installation's HTML engine. The result is a framework code.
OBJRESULT CreateHtmlDialog(Ref<IHtmlDialog>& out) noexcept;
