#include "support/StageHarnessEventLog.h"

namespace qm {

namespace {

std::string nameOf(const EventDispatcher* dispatcher)
{
    const auto* node = dynamic_cast<const DisplayObject*>(dispatcher);
    return node ? node->name() : "?";
}

}  // namespace

void StageHarnessEventLog::watch(DisplayObject& node, std::initializer_list<std::string> types)
{
    listen(node, types, false);
}

void StageHarnessEventLog::watchWithTarget(DisplayObject& node, std::initializer_list<std::string> types)
{
    listen(node, types, true);
}

void StageHarnessEventLog::listen(DisplayObject& node, std::initializer_list<std::string> types, bool withTarget)
{
    for (const std::string& type : types) {
        node.addEventListener(type, *this, "log", [this, withTarget](Event& event) {
            std::string entry = event.type() + "@" + nameOf(event.currentTarget());
            if (withTarget) entry += "<" + nameOf(event.target());
            m_entries.push_back(std::move(entry));
        });
    }
}

}  // namespace qm
