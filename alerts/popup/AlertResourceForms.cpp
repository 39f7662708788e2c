// The operations of IAlert that take their texts from a module's string table.

#include "alerts/popup/AlertImpl.h"

#include <cf/Paths.h>

namespace
{
std::optional<CStringW> LoadText(HMODULE module, UINT id) noexcept
{
    auto text = Guarded([&] { return cf::LoadModuleString(module, id); });
    if (!text)
        TraceError(L"Module %p has no string %u", module, id);
    return text;
}
} // namespace

bool CAlertImpl::SetLoadedText(HMODULE module, UINT textId, bool (IAlert::*setter)(const wchar_t*))
{
    const auto text = LoadText(module, textId);
    return text && (this->*setter)(*text);
}

bool CAlertImpl::SetCaption(HMODULE module, UINT textId)
{
    return SetLoadedText(module, textId, &IAlert::SetCaption);
}

bool CAlertImpl::SetBriefDescription(HMODULE module, UINT textId)
{
    return SetLoadedText(module, textId, &IAlert::SetBriefDescription);
}

bool CAlertImpl::SetTitle(HMODULE module, UINT textId)
{
    return SetLoadedText(module, textId, &IAlert::SetTitle);
}

bool CAlertImpl::SetThreatAreaHtml(HMODULE module, UINT textId)
{
    return SetLoadedText(module, textId, &IAlert::SetThreatAreaHtml);
}

bool CAlertImpl::SetDetailedDescription(HMODULE module, UINT textId)
{
    return SetLoadedText(module, textId, &IAlert::SetDetailedDescription);
}

bool CAlertImpl::SetPromptText(HMODULE module, UINT textId)
{
    return SetLoadedText(module, textId, &IAlert::SetPromptText);
}

bool CAlertImpl::SetHelpLinkText(HMODULE module, UINT textId)
{
    return SetLoadedText(module, textId, &IAlert::SetHelpLinkText);
}

bool CAlertImpl::AddTableLink(HMODULE module, UINT keyId, UINT valueId)
{
    return AddTableLink(module, keyId, valueId, nullptr, 0);
}

bool CAlertImpl::AddTableLink(HMODULE module, UINT keyId, UINT valueId, IAlertCallback* callback, DWORD linkId)
{
    const auto key = LoadText(module, keyId);
    const auto value = LoadText(module, valueId);
    return key && value && AddTableLink(*key, *value, callback, linkId);
}

bool CAlertImpl::AddTableFileLink(HMODULE module, UINT keyId, UINT valueId)
{
    return AddTableFileLink(module, keyId, valueId, nullptr, 0);
}

bool CAlertImpl::AddTableFileLink(HMODULE module, UINT keyId, UINT valueId, IAlertCallback* callback, DWORD linkId)
{
    const auto key = LoadText(module, keyId);
    const auto value = LoadText(module, valueId);
    return key && value && AddTableFileLink(*key, *value, callback, linkId);
}

int CAlertImpl::AddAction(HMODULE module, UINT textId, DWORD kind)
{
    const auto text = LoadText(module, textId);
    return text ? AddAction(*text, kind) : ALERT_NO_ACTION;
}

bool CAlertImpl::SetCheckBox(HMODULE module, UINT labelId, bool checked)
{
    const auto label = LoadText(module, labelId);
    return label && SetCheckBox(*label, checked);
}
