#pragma once

#include <oxcore/oxaction.h>

// The example's one action: Tools > Say Hello, which greets the user.
class OxHelloAction : public OxAction
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OxHelloAction(QObject* parent = nullptr);

    void executeAction() override;
};
