#pragma once

#include "core/utils/awaited_action.h"
#include "core/utils/load_state.h"

#include <QCoroTask>
#include <QPointer>

// A page model's load: `state` runs while `reading` is awaited, then shows its failure, or `show`
// takes the value and the state is done. Nothing of `owner` is touched once it is gone.
//
//     return loadInto(this, m_load, m_repository.getNews(), [this](auto news) { setArticles(news); });
template <typename Owner, typename T, typename Show>
QCoro::Task<void> loadInto(Owner* owner, LoadState& state, QCoro::Task<T> reading, Show show)
{
    QPointer<Owner> alive(owner);
    state.begin();
    QCoro::Task<Outcome<T>> trying = attempt(std::move(reading));
    Outcome<T> outcome = co_await std::move(trying);
    if (!alive)
        co_return;
    if (!outcome.succeeded()) {
        state.fail(outcome.failure);
        co_return;
    }
    show(std::move(*outcome.value));
    state.succeed();
}
