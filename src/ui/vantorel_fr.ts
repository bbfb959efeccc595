<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="zh_CN">
<context>
    <name>FileList</name>
    <message>
        <source>文件名</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>新文件名</source>
        <translation>Nouveau nom</translation>
    </message>
</context>
<context>
    <name>HistoryTexts</name>
    <message>
        <source>Ctrl+Z：撤销 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Z : annuler le renommage de %1 dans %2, %3 fichiers</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z：重做 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Shift+Z : refaire le renommage de %1 dans %2, %3 fichiers</translation>
    </message>
    <message>
        <source>没有可撤销的改名</source>
        <translation>Plus rien à annuler</translation>
    </message>
    <message>
        <source>没有可重做的改名</source>
        <translation>Plus rien à refaire</translation>
    </message>
    <message>
        <source>%1 的改名未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>Le renommage de %1 a été interrompu : l’historique contient %2 fichiers ; les derniers peuvent y manquer</translation>
    </message>
    <message>
        <source>%1 的撤销未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>L’annulation de %1 a été interrompue : l’historique contient %2 fichiers ; les derniers peuvent y manquer</translation>
    </message>
    <message>
        <source>%1 的重做未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>La reprise de %1 a été interrompue : l’historique contient %2 fichiers ; les derniers peuvent y manquer</translation>
    </message>
    <message>
        <source>改名历史缺少最近的记录（其文件被清空或 WAL 被删除），那些改名已无法再撤销</source>
        <translation>L’historique des renommages a perdu ses derniers enregistrements (fichier vidé ou WAL supprimé) : ces renommages ne peuvent plus être annulés</translation>
    </message>
    <message>
        <source>改名历史已损坏或不是本程序的，已另存为 %1，并新建了历史</source>
        <translation>L’historique des renommages était abîmé ou étranger : il est mis de côté sous %1 et un nouveau est commencé</translation>
    </message>
    <message>
        <source>%1 个所选文件夹已被移动或替换，其中的文件未动</source>
        <translation>%1 dossiers choisis ont été déplacés ou remplacés ; leurs fichiers n’ont pas bougé</translation>
    </message>
    <message>
        <source>改名历史被另一个程序锁住</source>
        <translation>l’historique des renommages est verrouillé par un autre programme</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘已满</source>
        <translation>le disque de l’historique des renommages est plein</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘没有回应</source>
        <translation>le disque de l’historique des renommages ne répond pas</translation>
    </message>
    <message>
        <source>改名历史写入失败</source>
        <translation>l’historique des renommages n’a pas pu être écrit</translation>
    </message>
    <message>
        <source>%1，本次改名仅可在本窗口撤销</source>
        <translation>%1 : seule cette fenêtre peut annuler ce lot</translation>
    </message>
</context>
<context>
    <name>ListEditing</name>
    <message>
        <source>添加文件</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>从列表中移除</source>
        <translation>Retirer de la liste</translation>
    </message>
    <message>
        <source>添加文件…</source>
        <translation>Ajouter des fichiers…</translation>
    </message>
</context>
<context>
    <name>LogPlaceNote</name>
    <message>
        <source>本次改名记录在：%1</source>
        <translation>Ce renommage est consigné dans : %1</translation>
    </message>
    <message>
        <source>本次改名无法记录：日志可以放的文件夹都不能用（%1）</source>
        <translation>Ce renommage ne peut être consigné : aucun dossier du journal n’est utilisable (%1)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>请选择您要查找的文件夹并单击‘确定’按钮！</source>
        <translation>Choisissez le dossier à parcourir et cliquez sur ‘OK’ !</translation>
    </message>
    <message>
        <source>批量增加前缀</source>
        <translation>Préfixe</translation>
    </message>
    <message>
        <source>批量增加后缀</source>
        <translation>Suffixe</translation>
    </message>
    <message>
        <source>批量替换内容</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>由前向后增加</source>
        <translation>Au début</translation>
    </message>
    <message>
        <source>由后向前增加</source>
        <translation>À la fin</translation>
    </message>
    <message>
        <source>以关键字分割保留前部分</source>
        <translation>Couper, garder avant</translation>
    </message>
    <message>
        <source>以关键字分割保留后部分</source>
        <translation>Couper, garder après</translation>
    </message>
    <message>
        <source>保留关键字和前部分</source>
        <translation>Garder jusqu’au mot</translation>
    </message>
    <message>
        <source>保留关键字和后部分</source>
        <translation>Garder dès le mot</translation>
    </message>
    <message>
        <source>Vantorel1.0      ＢＹ：Quessin</source>
        <translation>Vantorel1.0      BY: Quessin</translation>
    </message>
    <message>
        <source>文件夹地址：</source>
        <translation>Dossier :</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>文件名标识：</source>
        <translation>Le nom a :</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Trouver</translation>
    </message>
    <message>
        <source>新版本支持文件夹拖拽了哦，快来试试吧！</source>
        <translation>Nouveau : déposez ici fichiers et dossiers !</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>Liste des fichiers</translation>
    </message>
    <message>
        <source>选择改名方式</source>
        <translation>Mode de renommage</translation>
    </message>
    <message>
        <source>欲查找的文字：</source>
        <translation>Texte cherché :</translation>
    </message>
    <message>
        <source>欲替换的文字：</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>一键Vantorel</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>欲搜索的文字：</source>
        <translation>Texte cherché :</translation>
    </message>
    <message>
        <source>被分割的关键字：</source>
        <translation>Couper à :</translation>
    </message>
    <message>
        <source>以分割的关键字：</source>
        <translation>Mot-clé :</translation>
    </message>
    <message>
        <source>欲增加的文字：</source>
        <translation>Texte à ajouter :</translation>
    </message>
    <message>
        <source>欲修改的文字：</source>
        <translation>Remplacer par :</translation>
    </message>
    <message>
        <source>增加文字的位置：</source>
        <translation>À la position :</translation>
    </message>
    <message>
        <source>按 Ctrl+Z 可撤销上一次改名</source>
        <translation>Ctrl+Z annule le dernier renommage</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>撤销中</source>
        <translation>Annulation</translation>
    </message>
    <message>
        <source>等待文件系统响应…</source>
        <translation>Attente du système de fichiers…</translation>
    </message>
    <message>
        <source>改名进行中，尚未检查</source>
        <translation>Renommage en cours : pas encore vérifié</translation>
    </message>
    <message>
        <source>文件系统没有回应，尚未检查</source>
        <translation>Le système de fichiers ne répond pas : pas encore vérifié</translation>
    </message>
    <message>
        <source>重做中</source>
        <translation>Reprise</translation>
    </message>
    <message>
        <source>改名中</source>
        <translation>Renommage</translation>
    </message>
    <message>
        <source>未改名：%1</source>
        <translation>Rien renommé : %1</translation>
    </message>
    <message>
        <source>查找中</source>
        <translation>Recherche</translation>
    </message>
</context>
<context>
    <name>NewNameColumn</name>
    <message>
        <source>（未核对）</source>
        <translation>(non vérifié) </translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation>(%1) </translation>
    </message>
</context>
<context>
    <name>OutcomeAnnouncement</name>
    <message>
        <source>已改名 %1 个，未改名 %2 个</source>
        <translation>%1 renommés, %2 non</translation>
    </message>
    <message>
        <source>已撤销 %1 个，未撤销 %2 个</source>
        <translation>%1 annulés, %2 non</translation>
    </message>
    <message>
        <source>%1，Ctrl+Z 撤销</source>
        <translation>%1 · Ctrl+Z annule</translation>
    </message>
    <message>
        <source>%1，Ctrl+Shift+Z 重做</source>
        <translation>%1 · Ctrl+Y refait</translation>
    </message>
    <message>
        <source>找到 %1 个文件</source>
        <translation>Fichiers trouvés : %1</translation>
    </message>
    <message>
        <source>“%1”中没有找到文件</source>
        <translation>Aucun fichier trouvé dans « %1 »</translation>
    </message>
    <message>
        <source>“%1”中没有找到名字含“%2”的文件</source>
        <translation>Aucun fichier nommé avec « %2 » dans « %1 »</translation>
    </message>
    <message>
        <source>列表中有 %1 个文件</source>
        <translation>Fichiers dans la liste : %1</translation>
    </message>
</context>
<context>
    <name>RowTexts</name>
    <message>
        <source>尚未选择改名方式</source>
        <translation>aucun mode de renommage choisi</translation>
    </message>
    <message>
        <source>新路径与原路径相同</source>
        <translation>le nouveau chemin est l’ancien</translation>
    </message>
    <message>
        <source>目标已存在</source>
        <translation>la cible existe</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符“%1”</source>
        <translation>le nouveau nom contient un caractère interdit sur ce système de fichiers : « %1 »</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符</source>
        <translation>le nouveau nom contient un caractère interdit sur ce système de fichiers</translation>
    </message>
    <message>
        <source>新文件名是此文件系统保留的名称</source>
        <translation>le nouveau nom est réservé sur ce système de fichiers</translation>
    </message>
    <message>
        <source>新文件名在此文件系统上不能以“.”或空格结尾</source>
        <translation>le nouveau nom ne peut pas finir par « . » ou une espace sur ce système de fichiers</translation>
    </message>
    <message>
        <source>新文件名对此文件系统太长</source>
        <translation>le nouveau nom est trop long pour ce système de fichiers</translation>
    </message>
    <message>
        <source>新路径的文件夹不存在</source>
        <translation>le dossier du nouveau chemin n’existe pas</translation>
    </message>
    <message>
        <source>前面的行先占用</source>
        <translation>pris par une ligne plus haut</translation>
    </message>
    <message>
        <source>文件已不在原处</source>
        <translation>le fichier n’est plus là</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>pas de permission</translation>
    </message>
    <message>
        <source>名称太长</source>
        <translation>nom trop long</translation>
    </message>
    <message>
        <source>新路径不是有效的文件名</source>
        <translation>le nouveau chemin n’est pas un nom de fichier valide</translation>
    </message>
    <message>
        <source>目标在另一个文件系统上</source>
        <translation>la cible est sur un autre système de fichiers</translation>
    </message>
    <message>
        <source>新路径经过符号链接</source>
        <translation>le nouveau chemin passe par un lien symbolique</translation>
    </message>
    <message>
        <source>所选文件夹已被移动或替换</source>
        <translation>Le dossier choisi a été déplacé ou remplacé</translation>
    </message>
    <message>
        <source>新路径含有“.”或“..”文件夹</source>
        <translation>Le nouveau chemin contient un dossier « . » ou « .. »</translation>
    </message>
    <message>
        <source>已不是列出时的文件</source>
        <translation>Ce n’est plus le fichier listé</translation>
    </message>
    <message>
        <source>系统会拒绝</source>
        <translation>le système refuserait</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>le dossier n’existe pas</translation>
    </message>
    <message>
        <source>上次改名失败：</source>
        <translation>Le dernier renommage a échoué : </translation>
    </message>
    <message>
        <source>撤销失败：</source>
        <translation>L’annulation a échoué : </translation>
    </message>
    <message>
        <source>
文件仍在：</source>
        <translation>
Le fichier est encore à : </translation>
    </message>
    <message>
        <source>
文件现在在：</source>
        <translation>
Le fichier est maintenant à : </translation>
    </message>
    <message>
        <source>将改名，但文件夹部分也会改变：文件将移到另一个文件夹</source>
        <translation>Sera renommé, mais la partie dossier change aussi : le fichier ira dans un autre dossier</translation>
    </message>
    <message>
        <source>将改名</source>
        <translation>Sera renommé</translation>
    </message>
    <message>
        <source>不会改名：新路径处已有文件</source>
        <translation>Ne sera pas renommé : un fichier existe au nouveau chemin</translation>
    </message>
    <message>
        <source>不会改名：没有权限更改所在的文件夹</source>
        <translation>Ne sera pas renommé : pas de permission de modifier son dossier</translation>
    </message>
    <message>
        <source>不会改名：</source>
        <translation>Ne sera pas renommé : </translation>
    </message>
    <message>
        <source>（尚未与前面的行核对）</source>
        <translation> (pas encore vérifié avec les lignes au-dessus)</translation>
    </message>
    <message>
        <source>
原路径：</source>
        <translation>
Ancien chemin : </translation>
    </message>
    <message>
        <source>
新路径：</source>
        <translation>
Nouveau chemin : </translation>
    </message>
    <message>
        <source>将改名 %1 个</source>
        <translation>%1 seront renommés</translation>
    </message>
    <message>
        <source>；不会改名 %1 个（%2）</source>
        <translation>; %1 non (%2)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>这是文件夹</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>fichier ou dossier inexistant</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>une partie du chemin n’est pas un dossier</translation>
    </message>
    <message>
        <source>新路径处是一个文件夹</source>
        <translation>un dossier occupe le nouveau chemin</translation>
    </message>
    <message>
        <source>文件或文件夹正被使用</source>
        <translation>le fichier ou le dossier est utilisé</translation>
    </message>
    <message>
        <source>文件正被执行</source>
        <translation>le fichier est en cours d’exécution</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>le système de fichiers est en lecture seule</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>le quota disque est dépassé</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>une erreur d’entrée/sortie</translation>
    </message>
    <message>
        <source>符号链接太多或成环</source>
        <translation>trop de liens symboliques, ou une boucle</translation>
    </message>
    <message>
        <source>不能这样改名（例如把文件夹移进它自己里面）</source>
        <translation>ce renommage est impossible (un dossier dans lui-même, par exemple)</translation>
    </message>
    <message>
        <source>文件夹中的链接数已达上限</source>
        <translation>le dossier a trop de liens</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>mémoire épuisée</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>网络文件已失效，请重新打开文件夹</source>
        <translation>le fichier réseau est périmé ; rouvrez le dossier</translation>
    </message>
    <message>
        <source>文件所在的设备已断开</source>
        <translation>le périphérique du fichier est déconnecté</translation>
    </message>
    <message>
        <source>操作超时</source>
        <translation>délai dépassé</translation>
    </message>
    <message>
        <source>文件系统不支持这种改名</source>
        <translation>le système de fichiers ne permet pas ce renommage</translation>
    </message>
    <message>
        <source>操作被打断，请重试</source>
        <translation>interrompu ; réessayez</translation>
    </message>
    <message>
        <source>系统错误（错误号 %1）</source>
        <translation>erreur système (numéro %1)</translation>
    </message>
    <message>
        <source>新路径处已不是改名时的那个文件，未撤销</source>
        <translation>un autre fichier est maintenant au nouveau chemin ; non annulé</translation>
    </message>
    <message>
        <source>不会改名：这是文件夹。要改名其中的文件，请把文件夹输入或拖到“文件夹地址”，再按“查找”</source>
        <translation>Ne sera pas renommé : c’est un dossier. Pour renommer ses fichiers, saisissez ou déposez le dossier dans « Dossier : », puis appuyez sur « Trouver »</translation>
    </message>
    <message>
        <source>文件名中没有“.”</source>
        <translation>le nom n’a pas de « . »</translation>
    </message>
    <message>
        <source>主名中没有关键字</source>
        <translation>le nom de base n’a pas le mot-clé</translation>
    </message>
    <message>
        <source>不会改名：“%1”先改名到了同一个新路径</source>
        <translation>Ne sera pas renommé : « %1 » prend d’abord le même nouveau chemin</translation>
    </message>
    <message>
        <source>主名中没有“%1”</source>
        <translation>le nom de base n’a pas « %1 »</translation>
    </message>
    <message>
        <source>“%1”先占用</source>
        <translation>« %1 » le prend d’abord</translation>
    </message>
</context>
</TS>
