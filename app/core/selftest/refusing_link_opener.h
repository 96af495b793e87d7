#pragma once

#include "core/utils/link_opener.h"

// Hands no address to the system: in a self-test, no page may open a browser on the outside.
class RefusingLinkOpener final : public LinkOpener {
protected:
    QCoro::Task<bool> handOver(QUrl) override { co_return false; }
};
