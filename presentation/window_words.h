#pragma once
// The window's own words: its pages, buttons, menus, dialogs and the questions it asks
// itself, in UTF-8 as the window takes them. What it shows of a job (the information
// list, the boxes, the progress) the presenter words.

namespace tessaly::window_words {

// The document page. A button's caption ends in its key, "&A" for Alt+A.
inline constexpr const char* kDocumentPage = "【文档处理】 ";
inline constexpr const char* kAddDocumentsButton = "  添加文件至列表   &A";
inline constexpr const char* kRemoveDocumentsButton = " 从列表中移出文件  &D";
inline constexpr const char* kRunButton = "  上报文档处理     &H";
inline constexpr const char* kPackButton = "   文件打包        &P";
inline constexpr const char* kCancelButton = "取消";
inline constexpr const char* kCancelButtonTip = "取消上报文档处理 (Esc)";
inline constexpr const char* kProgressAtStart = "请将待上报的文档加入列表中，然后进行上报文档处理.";
inline constexpr const char* kProgressCancelling = "正在取消上报文档处理 ...";
inline constexpr const char* kOpenArchiveFolderButton = "打开上传文件所在文件夹";
inline constexpr const char* kEmptyListHint = "把 .doc 文件拖到这里，或点击添加";
inline constexpr const char* kDocumentFindingsCaption =
    "所选文档的处理信息（双击或回车打开文档，改正后按 F5 再次处理）：";
// The tag of a draft in the list, until a run gives it an outcome.
inline constexpr const char* kDraftTag = "草案";

// The window's shortcuts, also on the list's context menu.
inline constexpr const char* kAddDocumentsAction = "添加文件至列表";
inline constexpr const char* kRunAgainAction = "再次处理列表中的文档";
inline constexpr const char* kCancelRunAction = "取消上报文档处理";
inline constexpr const char* kKeepTextsAction = "保留转换结果（未改动的文档不再转换）";

// The list's context menu on a document; after the tab, the key that does the same.
inline constexpr const char* kOpenDocumentItem = "打开\tEnter";
inline constexpr const char* kOpenFolderItem = "打开所在文件夹";
inline constexpr const char* kCopyPathItem = "复制路径";
inline constexpr const char* kRemoveDocumentItem = "从列表中移出\tDel";

// The information page and the about page.
inline constexpr const char* kInformationPage = "【信息提示】";
inline constexpr const char* kSaveInformationButton = "     保存信息    &S";
inline constexpr const char* kAboutPage = "【关 于  ...】";
inline constexpr const char* kAboutText = "国家标准计划项目与标准样品申报文档的检查、转换与打包工具";

// The status bar's version panel, followed by the version.
inline constexpr const char* kVersionPanel = " 版本号:  V ";

// The working folder's bar.
inline constexpr const char* kWorkFolderCaption = "工作文件夹：";
inline constexpr const char* kChangeWorkFolderButton = "更换工作文件夹(&W)…";

// The dialogs: their titles, the file kinds offered, the names proposed.
inline constexpr const char* kOpenDocumentsTitle = "选择“上报”文件     可以选择多个文件";
inline constexpr const char* kDocumentFilter = "上报文件 (*.doc)";
inline constexpr const char* kAllFilesFilter = "全部文件 (*.*)";
inline constexpr const char* kSaveArchiveTitle = "请输入上传文件名    '文件名中必须包含\"上传文件\"字样！！";
inline constexpr const char* kArchiveFilter = "上传文件 (*.zip)";
inline constexpr const char* kArchiveName = "上传文件.zip";
inline constexpr const char* kSaveInformationTitle = "请输入要保存的文件名";
inline constexpr const char* kInformationFilter = "信息提示 (*.txt)";
inline constexpr const char* kInformationName = "信息提示.txt";
inline constexpr const char* kChooseWorkFolderTitle = "选择工作文件夹（含有部门列表 branch.txt 的文件夹）";

// The questions and notes of the window itself; a folder's path goes between the parts.
inline constexpr const char* kCloseDuringRunQuestion = "上报文档处理正在进行。\n\n取消处理并关闭窗口吗？";
inline constexpr const char* kRememberedFolderNotOwnBefore = "设置中记下的工作文件夹不属于您，不再使用：\n\n";
inline constexpr const char* kNoDepartmentListBefore = "工作文件夹中没有部门列表文件 branch.txt：\n\n";
inline constexpr const char* kNoDepartmentListAfter =
    "\n\n没有它就无法检查主管部门。是否选择含有 branch.txt 的工作文件夹？";

}  // namespace tessaly::window_words
