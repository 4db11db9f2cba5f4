#pragma once

#include "forms/catalogue/post.h"
#include "forms/filter_bar.h"
#include "forms/list.h"
#include "post/twin.h"

namespace merkana::post {

/// The windows and texts by which the list of received post differs from that of sent post.
struct ListTwin {
    const Twin& twin;
    CardForm card;
    Form<List*> detail;
    Form<FilterBar*> dialog;
    const char* caption;
    const char* detailCaption;
    const char* dialogCaption;
    const char* exportCode;
};

inline constexpr ListTwin receivedList{.twin = receivedPost,
                                       .card = form::popi_kar,
                                       .detail = {"popi_detail"},
                                       .dialog = {"popi_dialog"},
                                       .caption = " P o š t a   p ř i j a t á",
                                       .detailCaption = " P ř i j a t á   p o š t a   -   d e t a i l",
                                       .dialogCaption = " P o š t a   p ř i j a t á   -   v y h l e d á v á n í",
                                       .exportCode = "POPI"};

inline constexpr ListTwin sentList{.twin = sentPost,
                                   .card = form::povy_kar,
                                   .detail = {"povy_detail"},
                                   .dialog = {"povy_dialog"},
                                   .caption = " P o š t a   o d e s l a n á",
                                   .detailCaption = " O d e s l a n á   p o š t a   -   d e t a i l",
                                   .dialogCaption = " P o š t a   o d e s l a n á   -   v y h l e d á v á n í",
                                   .exportCode = "POVY"};

/// The list's columns, and how it opens, adds and deletes items.
ListDefinition listDefinition(const Station& station, const ListTwin& list);

/// The fields by which it is filtered, under their names.
FilterDefinition filterDefinition(const ListTwin& list);

} // namespace merkana::post
