#pragma once

#include "tocsin/CardKinds.h"

#include <cf/Properties.h>

struct IAppCardOwnerSink;
struct IReputationLineage;
struct IReputationResult;
struct ISectionDetails;
struct IThreatRecord;

// The keys of a card's data, which its producer, its document and the reputation and threat code fill together.
//
// A TextProperty holds plain text, whoever writes it: it is never stored escaped, "\n" breaks a line, and whoever
// puts it into markup escapes it there. A MarkupProperty is written by this library alone, from its own templates
// and escaped texts; a card drops what its producer put there.
using TextProperty = Property<CStringW>;
using MarkupProperty = Property<CStringW>;
using UnixTimeProperty = Property<uint64_t>; // seconds since 1970, UTC
using FileTimeProperty = Property<uint64_t>; // 100 ns since 1601, UTC

// The card and its owner
inline constexpr Property<bool> CARDPROP_KEEPDATA{1};
inline constexpr Property<CardKind> CARDPROP_CARDKIND{100};
inline constexpr Property<bool> CARDPROP_FORCEOVERRIDE{102};
inline constexpr Property<bool> CARDPROP_IMMERSIVE{103};
inline constexpr Property<Ref<IAppCardOwnerSink>> CARDPROP_OWNERSINK{104};
inline constexpr Property<int32_t> CARDPROP_OWNERWINDOW{105};
inline constexpr Property<bool> CARDPROP_OPTIONCHECKED{106};
inline constexpr Property<bool> CARDPROP_ALLOWOVERRIDE{107};
inline constexpr Property<DWORD> CARDPROP_CALLBACKVALUE{125};
inline constexpr Property<CardElement> CARDPROP_USERACTION{127};
inline constexpr TextProperty CARDPROP_HELPTOPIC{145};
inline constexpr Property<GUID> CARDPROP_FEATUREID{163};
inline constexpr Property<DWORD> CARDPROP_FEATUREDATA{164};
inline constexpr Property<bool> CARDPROP_RELATEDCARDOPEN{165};
inline constexpr Property<bool> CARDPROP_TESTMODE{251}; // only its presence counts
inline constexpr Property<bool> CARDPROP_RUNCOMMANDSONOPEN{253};
inline constexpr Property<HWND> CARDPROP_NOTIFYWINDOW{254};
inline constexpr TextProperty CARDPROP_COMMANDS{255};
inline constexpr Property<CloseMode> CARDPROP_CLOSEMODE{262};

// The page
inline constexpr Property<CardButtons> CARDPROP_PRESETPAGESTYLE{108};
inline constexpr Property<CardButtons> CARDPROP_DEFAULTBUTTON{128}; // the recommended choice
inline constexpr auto CARDPROP_ALERTCLASS = CARDPROP_DEFAULTBUTTON;
inline constexpr Property<CardStatus> CARDPROP_STATUS{132};
inline constexpr Property<DWORD> CARDPROP_SHOWPAGEKIND{167};
inline constexpr Property<PageKind> CARDPROP_PAGEKIND{169};
inline constexpr Property<CardButtons> CARDPROP_BUTTONLAYOUT{170};
inline constexpr auto CARDPROP_PAGESTYLE = CARDPROP_BUTTONLAYOUT;
inline constexpr Property<bool> CARDPROP_SHOWDONTASK{172};
inline constexpr auto CARDPROP_DAQUERYFLAG = CARDPROP_SHOWDONTASK;
inline constexpr Property<PageKind> CARDPROP_SUBFORM{250};  // the page that this card was opened from
inline constexpr Property<int16_t> CARDPROP_COUNTDOWN{252}; // seconds
inline constexpr Property<int16_t> CARDPROP_FIELD77{257};   // how often the event has occurred
inline constexpr TextProperty CARDPROP_FOOTERTEXT1{258};
inline constexpr TextProperty CARDPROP_FOOTERTEXT2{259};
inline constexpr TextProperty CARDPROP_FOOTERTEXT3{260};
inline constexpr TextProperty CARDPROP_FOOTERTEXT4{261};
inline constexpr TextProperty CARDPROP_CONFIRMTEXT1{263}; // the question
inline constexpr auto CARDPROP_FOOTERTEXT5 = CARDPROP_CONFIRMTEXT1;
inline constexpr TextProperty CARDPROP_CONFIRMTEXT2{264}; // two paragraphs below it
inline constexpr TextProperty CARDPROP_CONFIRMTEXT3{265};
inline constexpr TextProperty CARDPROP_CONFIRMTEXT4{266}; // the labels of yes and no
inline constexpr TextProperty CARDPROP_CONFIRMTEXT5{267};

// The file
inline constexpr TextProperty CARDPROP_DISPLAYNAME{109};
inline constexpr TextProperty CARDPROP_FILEPATH{110};
inline constexpr Property<Ref<cf::IBufferValue>> CARDPROP_FILEHASH32{112};
inline constexpr Property<Ref<cf::IBufferValue>> CARDPROP_FILEHASH16{113};
inline constexpr UnixTimeProperty CARDPROP_SOURCEFILETIME{116};
inline constexpr TextProperty CARDPROP_FILENAME{173};
inline constexpr TextProperty CARDPROP_PUBLISHER{175};
inline constexpr TextProperty CARDPROP_SIGNATURE{177};
inline constexpr UnixTimeProperty CARDPROP_INSTALLEDTIME{178};
inline constexpr UnixTimeProperty CARDPROP_LASTUSEDTIME{179};
inline constexpr TextProperty CARDPROP_VERSION{180};
inline constexpr Property<bool> CARDPROP_ISSTARTUP{181};
inline constexpr Property<bool> CARDPROP_ISDEPENDENCY{182};
inline constexpr Property<bool> CARDPROP_ISLAUNCHED{183};
inline constexpr auto CARDPROP_RUNTIMEFLAG = CARDPROP_ISLAUNCHED;
inline constexpr ListProperty CARDPROP_GRIDROWS{239}; // three plain texts a row

// Its reputation
inline constexpr Property<Ref<IReputationResult>> CARDPROP_PXWFILEOBJECT{120};
inline constexpr Property<DWORD> CARDPROP_REPUTATIONLEVEL{122}; // 0 unknown, 1 and 2 bad, 3 unproven, 4 to 6 good
inline constexpr FileTimeProperty CARDPROP_AGEBASETIME{123};
inline constexpr Property<DWORD> CARDPROP_PREVALENCEVALUE{124};
inline constexpr Property<Rating> CARDPROP_HEALTHYRATING{188};    // 1 unstable, 2 stable, 3 reliable
inline constexpr Property<Rating> CARDPROP_AGERATING{189};        // 0 very new, 1 new, 2 mature
inline constexpr Property<Rating> CARDPROP_PREVALENCERATING{190}; // 0 fewer than 5 users to 7 millions
inline constexpr Property<Rating> CARDPROP_TRUSTRATING{191};      // TRUST_
inline constexpr Property<Rating> CARDPROP_USERTRUSTRATING{192};  // USERTRUST_
inline constexpr TextProperty CARDPROP_AGETEXT{197};
inline constexpr FileTimeProperty CARDPROP_AGETIME{198};
inline constexpr Property<bool> CARDPROP_GRAYGOOD{223};
inline constexpr Property<bool> CARDPROP_USEDIGEST{238};
inline constexpr Property<Rating> CARDPROP_IMAGECONTEXTRATING{242}; // 1 program, 2 library, 3 driver, 4 installer
inline constexpr Property<bool> CARDPROP_REPUTATIONDONE{5000};
inline constexpr Property<bool> CARDPROP_LINEAGEDONE{5001};

// Its origin
inline constexpr TextProperty CARDPROP_ENCODEDLOCATION{111};
inline constexpr Property<Ref<IReputationLineage>> CARDPROP_PXWLINEAGEOBJECT{121};
inline constexpr TextProperty CARDPROP_LOCATION{186};
inline constexpr TextProperty CARDPROP_MAILTEXT{200};
inline constexpr auto CARDPROP_THREATDETAIL1 = CARDPROP_MAILTEXT;
inline constexpr TextProperty CARDPROP_MAILSENDER{201};
inline constexpr auto CARDPROP_THREATDETAIL2 = CARDPROP_MAILSENDER;
inline constexpr TextProperty CARDPROP_MAILADDRESSES{202}; // separated by commas
inline constexpr auto CARDPROP_THREATDETAIL3 = CARDPROP_MAILADDRESSES;
inline constexpr Property<DWORD> CARDPROP_LINEAGECOUNT{203};
inline constexpr TextProperty CARDPROP_LINEAGENAME1{204};
inline constexpr TextProperty CARDPROP_LINEAGENAME2{205};
inline constexpr TextProperty CARDPROP_LINEAGENAME3{206};
inline constexpr TextProperty CARDPROP_LINEAGENAME4{207};
inline constexpr Property<bool> CARDPROP_LINEAGEPRESET{214}; // only its presence counts
inline constexpr MarkupProperty CARDPROP_FILEORIGINHTML{215};
inline constexpr Property<Rating> CARDPROP_WEBVETRATING{221}; // SITE_
inline constexpr TextProperty CARDPROP_ORIGINNOTE{222};

// Its use of resources. Producers store the ten values as doubles or as integers.
inline constexpr Property<DWORD> CARDPROP_PERFEVENTCOUNT{6};
inline constexpr Property<double> CARDPROP_PERFVALUE1{8};
inline constexpr Property<double> CARDPROP_PERFVALUE2{9};
inline constexpr Property<double> CARDPROP_PERFVALUE3{10};
inline constexpr Property<double> CARDPROP_PERFVALUE4{11};
inline constexpr Property<double> CARDPROP_PERFVALUE5{12};
inline constexpr UnixTimeProperty CARDPROP_PERFEVENTTIME{13};
inline constexpr auto CARDPROP_PERFALERTTIME = CARDPROP_PERFEVENTTIME;
inline constexpr Property<Rating> CARDPROP_PERFORMANCERATING{193}; // 1 low, 2 moderate, 3 high, like the next two
inline constexpr Property<Rating> CARDPROP_CPURATING{194};
inline constexpr Property<Rating> CARDPROP_MEMORYRATING{195};
inline constexpr Property<int16_t> CARDPROP_HASPROCESS{217};
inline constexpr auto CARDPROP_PERFAVAILABLE = CARDPROP_HASPROCESS;
inline constexpr Property<DWORD> CARDPROP_USAGECPU{228}; // percent
inline constexpr auto CARDPROP_USAGEVALUE1 = CARDPROP_USAGECPU;
inline constexpr Property<DWORD> CARDPROP_USAGEMEMORY{229}; // megabytes
inline constexpr auto CARDPROP_USAGEVALUE2 = CARDPROP_USAGEMEMORY;
inline constexpr Property<DWORD> CARDPROP_USAGEHANDLES{230};
inline constexpr auto CARDPROP_USAGEVALUE3 = CARDPROP_USAGEHANDLES;
inline constexpr Property<uint64_t> CARDPROP_USAGEIOREAD{231}; // megabytes, like the next
inline constexpr auto CARDPROP_USAGEVALUE4 = CARDPROP_USAGEIOREAD;
inline constexpr Property<uint64_t> CARDPROP_USAGEIOWRITE{232};
inline constexpr auto CARDPROP_USAGEVALUE5 = CARDPROP_USAGEIOWRITE;
inline constexpr UnixTimeProperty CARDPROP_USAGETIME{234};
inline constexpr auto CARDPROP_PERFDATATIME = CARDPROP_USAGETIME;
inline constexpr Property<DWORD> CARDPROP_USAGECOUNT{235}; // shown as the process id, like key 6
inline constexpr auto CARDPROP_PERFDATATIME32 = CARDPROP_USAGECOUNT;
inline constexpr Property<bool> CARDPROP_PERFDETAILS{236};
inline constexpr Property<bool> CARDPROP_PERFALERT{237};
inline constexpr auto CARDPROP_PERFCARD = CARDPROP_PERFALERT;

// The threat
inline constexpr Property<DetectionType> CARDPROP_DETECTIONTYPE{101};
inline constexpr auto CARDPROP_PAGEMODE = CARDPROP_DETECTIONTYPE;
inline constexpr Property<Ref<IThreatRecord>> CARDPROP_THREATRECORD{114};
inline constexpr Property<Ref<cf::IObject>> CARDPROP_ENGINETHREAT{115};
inline constexpr Property<DWORD> CARDPROP_THREATID{117};
inline constexpr Property<DWORD> CARDPROP_SECTIONITEMCOUNT{118};
inline constexpr auto CARDPROP_SECTIONROWCOUNT = CARDPROP_SECTIONITEMCOUNT;
inline constexpr TextProperty CARDPROP_THREATNAME{174};
inline constexpr auto CARDPROP_LOCATIONTEXT = CARDPROP_THREATNAME;
inline constexpr TextProperty CARDPROP_STATUSTEXT{184};
inline constexpr auto CARDPROP_DETAILTEXT = CARDPROP_STATUSTEXT;
inline constexpr Property<DWORD> CARDPROP_DETAILROWCOUNT{187};
inline constexpr TextProperty CARDPROP_CATEGORYTEXT{196};
inline constexpr auto CARDPROP_SUMMARYTEXT = CARDPROP_CATEGORYTEXT;
inline constexpr Property<Rating> CARDPROP_THREATLEVEL{199}; // RISK_
inline constexpr auto CARDPROP_RISKRATING = CARDPROP_THREATLEVEL;
inline constexpr Property<Ref<ISectionDetails>> CARDPROP_SECTIONDETAILS{216};
inline constexpr Property<int16_t> CARDPROP_THREATTYPE{224}; // 2: tracking cookies, no file of its own
inline constexpr TextProperty CARDPROP_DETECTIONNAME{225};
inline constexpr auto CARDPROP_LOCATIONTEXTALT = CARDPROP_DETECTIONNAME;
inline constexpr TextProperty CARDPROP_RESPONSE{227}; // the address of the threat's description
inline constexpr Property<bool> CARDPROP_ISSCSINSTRUCTIONS{256};
inline constexpr Property<bool> CARDPROP_RECORDFLAG8{268}; // a restart completes the removal
inline constexpr auto CARDPROP_FIELD85 = CARDPROP_RECORDFLAG8;

// The firewall event
inline constexpr Property<SYSTEMTIME> CARDPROP_EVENTTIME{133}; // UTC
inline constexpr TextProperty CARDPROP_FWENDPOINT1{134};       // this computer, as "name (address)"
inline constexpr Property<uint16_t> CARDPROP_FWPORT1{135};
inline constexpr TextProperty CARDPROP_FWENDPOINT2{136}; // the other computer
inline constexpr Property<uint16_t> CARDPROP_FWPORT2{137};
inline constexpr TextProperty CARDPROP_FWFIELD138{138};  // the protocol
inline constexpr Property<bool> CARDPROP_FWFLAG139{139}; // the program's first connection
inline constexpr Property<int16_t> CARDPROP_FWOUTBOUND{140};
inline constexpr TextProperty CARDPROP_FWTITLE{141};
inline constexpr TextProperty CARDPROP_FWHEADERTEXT{142};
inline constexpr Property<DWORD> CARDPROP_FWFIELD143{143}; // FWSEVERITY_
inline constexpr TextProperty CARDPROP_FWDETAIL{144};
inline constexpr ListProperty CARDPROP_FWITEMLIST{146}; // plain texts
inline constexpr Property<FirewallRule> CARDPROP_FWRULEKIND{147};
inline constexpr Property<CardButtons> CARDPROP_FWDEFAULTBUTTON{148}; // taken when the countdown ends
inline constexpr Property<int16_t> CARDPROP_FWCOUNTDOWNSOURCE{149};
inline constexpr Property<bool> CARDPROP_FWSHOWEXTRA{150}; // offers "do not ask again"
inline constexpr TextProperty CARDPROP_FWFIELD152{152};    // what the program is doing
inline constexpr TextProperty CARDPROP_FWFIELD153{153};    // the network, or the other program
inline constexpr TextProperty CARDPROP_FWFIELD154{154};    // the window message
inline constexpr TextProperty CARDPROP_FWFIELD155{155};    // the component
inline constexpr TextProperty CARDPROP_FWFIELD156{156};    // the command line
inline constexpr TextProperty CARDPROP_FWFIELD157{157};    // the method of control
inline constexpr Property<FirewallOption> CARDPROP_FWPUBLICNETWORK{159};
inline constexpr Property<FirewallOption> CARDPROP_FWDONTASKAGAIN{161};
inline constexpr auto CARDPROP_FWMODE = CARDPROP_FWDONTASKAGAIN;
inline constexpr MarkupProperty CARDPROP_FWRULETEXT{243};
inline constexpr Property<bool> CARDPROP_FIREWALLCARD{244};
inline constexpr MarkupProperty CARDPROP_FWITEMTEXT{246};

// The message center
inline constexpr TextProperty CARDPROP_FIELD119{119}; // the recommended action
inline constexpr TextProperty CARDPROP_MCTEXT1{129};
inline constexpr TextProperty CARDPROP_MCTEXT2{130};
inline constexpr TextProperty CARDPROP_MCTEXT3{131};
inline constexpr TextProperty CARDPROP_PAGESTYLETEXT1{240}; // the label and the tooltip of the options link
inline constexpr TextProperty CARDPROP_PAGESTYLETEXT2{247};
inline constexpr TextProperty CARDPROP_PAGESTYLETEXT3{248}; // the same of the restore link
inline constexpr TextProperty CARDPROP_PAGESTYLETEXT4{249};
